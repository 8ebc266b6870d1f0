/*
 * Builds the higher-band built-in radio from its constants: a 924–934 MHz transmit band, with
 * synthesiser offsets of +121 MHz for transmit and +45 MHz for receive.
 */
#include "PexarHigh.h"

#include "RadioTypes.h"

namespace {

constexpr PexarRadio::Constants Model{
    .RadioType = RadioTypes::PexarHigh,
    .TXOffset = 121.0,
    .RXOffset = 45.0,
    .MinTXFreq = 924.0,
    .MaxTXFreq = 934.0,
    .BandMessage = "The transmit freq of modem is limited to between 924 and 934",
};

}  // namespace

PexarHigh::PexarHigh(ModemLinks& links) : PexarRadio(links, Model) {}
