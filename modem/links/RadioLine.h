#pragma once

// The radio link's bytes and pacing, shared by the link and the transmitter
// guard (which links nothing but the C library).
namespace RadioLine {

inline constexpr unsigned char Esc = 0x1B;
inline constexpr unsigned char Cr = 0x0D;
inline constexpr unsigned char Dle = 0x10;
// Each byte goes after the echo of the one before, or after that echo's second;
// a reply byte comes within a second of the last.
inline constexpr int ByteTimeoutMs = 1000;

}  // namespace RadioLine
