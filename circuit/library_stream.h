#pragma once
// Small helpers that the library file readers and writers share.

#include <cstdint>
#include <string>
#include <string_view>

class BinaryStream;

// Bytes between the stream's position and the end of its file; every count
// and length read from a library is checked against it.
int64_t StreamBytesLeft(BinaryStream& stream);
int16_t ReadInt16(BinaryStream& stream);
int WriteInt16(BinaryStream& stream, int16_t value);
double ReadDouble(BinaryStream& stream);
int WriteDouble(BinaryStream& stream, double value);

// Whether the path ends in the extension (such as ".shp"), case-blind.
bool HasExtension(std::string_view path, std::string_view extension);
// The file's name without folder and extension.
std::string FileTitle(std::string_view path);
bool FileExists(std::string_view path);
// Whether a file that exists on disk has changed since the recorded time (0:
// never read or written).
bool ChangedOnDisk(std::string_view path, int64_t recordedTime);
