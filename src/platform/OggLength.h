#pragma once
// The length of an Ogg Vorbis file read from its headers alone: the sample rate from the
// identification header of the first page, the sample count from the granule position of the
// last page. Costs two small reads, where decoding a clip to count its samples costs the whole
// file; the silent mixer needs only the length.

#include <string>

// Seconds of sound in the Ogg Vorbis file at `path`; false (nothing logged) when the file
// cannot be read or is not an Ogg Vorbis stream that starts at sample 0, so the caller can
// fall back to decoding it.
bool OggVorbisLength(const std::string& path, double& seconds);
