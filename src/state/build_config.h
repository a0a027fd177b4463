#pragma once
// Values fixed when the program is built. They sit at the bottom of the program, beside its
// state, so that every layer may read them.
#include <string_view>

namespace pelko {

// CRC-32 (8 upper-case hex digits) of the sample settings file that comes with Zo_dov 7.00a,
// the one comment mode is laid out for. A file in the "ini" folder is taken as the comment
// template only when its CRC-32 equals this text. Set it for a build with the CMake option
//   -DPELKO_SAMPLE_JWF_CRC=XXXXXXXX
// Left empty, no file is ever recognised and comment mode stays unavailable, which is safe:
// a foreign file would be merged into the user's settings.
#ifndef PELKO_SAMPLE_JWF_CRC
#define PELKO_SAMPLE_JWF_CRC ""
#endif
inline constexpr const char* kSampleJwfCrc = PELKO_SAMPLE_JWF_CRC;

// The web page that the main window's "Web" button opens, named for a build with the CMake option
//   -DPELKO_WEB_URL=https://...
// It is only ever taken from here, never from a file the user can edit. Left empty, the button
// opens the program's own README, which lies beside the executable under kReadmeName.
#ifndef PELKO_WEB_URL
#define PELKO_WEB_URL ""
#endif
inline constexpr std::string_view kWebPageUrl = PELKO_WEB_URL;
inline constexpr std::string_view kReadmeName = "pelko_README.md";

}  // namespace pelko
