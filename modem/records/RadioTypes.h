#pragma once

#include <cstdint>

// What a radio type code says of its radio beyond its row in the radio table:
// which radios the modem carries inside, and which radio's signal is measured
// on the second scale. A type the table does not name is an external radio on
// the first scale.
namespace RadioTypes {

enum class Model { External, PexarHigh, PexarLow };

struct Descriptor {
    int16_t RadioType;
    Model model;
    // The signal threshold and the signal samples are on scale B.
    bool SignalScaleB;
};

constexpr int16_t PexarHigh = 6;
constexpr int16_t PexarLow = 7;

constexpr Descriptor Table[] = {
    {PexarHigh, Model::PexarHigh, false},
    {PexarLow, Model::PexarLow, false},
    {39, Model::External, true},
};

constexpr Descriptor Describe(int RadioType)
{
    for (const Descriptor& d : Table)
        if (d.RadioType == RadioType) return d;
    return {int16_t(RadioType), Model::External, false};
}

// The modem's own radio, driven through the modem's memory.
constexpr bool BuiltIn(int RadioType) { return Describe(RadioType).model != Model::External; }
constexpr bool SignalScaleB(int RadioType) { return Describe(RadioType).SignalScaleB; }

}  // namespace RadioTypes
