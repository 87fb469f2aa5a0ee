#pragma once
// Decodes the server messages that the module sends, field by field, for the transcript.
#include <cstdint>
#include <string>
#include <vector>

// The length of a message of this type whose first bytes are these, or 0 when the decoder does not
// know its format (or fewer bytes are available than the format has).
std::size_t KnownMessageLength(int nType, const std::uint8_t* pBytes, std::size_t nAvailable);
// Transcript lines that decode the message, one field a line: its bytes (the first 64), the command,
// its fields, and a line when bytes that the format leaves unused are not zero.
std::vector<std::string> DecodeMessage(int nType, const std::vector<std::uint8_t>& bytes);
