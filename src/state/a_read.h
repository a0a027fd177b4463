#pragma once
// The A-Read line of a settings file's header, which tells Zo_dov whether to read the file by
// itself: "A-Read" reads it, "A-Read0" reads it only when it changed, and a leading "#" makes
// the line a comment. The last such line among the first ten decides.
namespace pelko {

enum AReadSetting : int {
    kNoARead = 0,           // no A-Read line
    kARead0Commented = 1,   // "#A-Read0"
    kARead0 = 2,            // "A-Read0"
    kAReadCommented = 3,    // "#A-Read"
    kARead = 4,             // "A-Read"
};

}  // namespace pelko
