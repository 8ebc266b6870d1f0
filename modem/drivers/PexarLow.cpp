/*
 * Builds the lower-band built-in radio from its constants: an 848–858 MHz transmit band, with
 * synthesiser offsets of −121 MHz for transmit and −45 MHz for receive.
 */
#include "PexarLow.h"

#include "RadioTypes.h"

namespace {

constexpr PexarRadio::Constants Model{
    .RadioType = RadioTypes::PexarLow,
    .TXOffset = -121.0,
    .RXOffset = -45.0,
    .MinTXFreq = 848.0,
    .MaxTXFreq = 858.0,
    .BandMessage = "The transmit freq of modem is limited to between 848 and 858",
};

}  // namespace

PexarLow::PexarLow(ModemLinks& links) : PexarRadio(links, Model) {}
