#pragma once
// Back colours that the windows' designs repeat, one name each, so that the windows that
// share a look keep sharing it. The colours of an editor's own parts (the key name, the dark
// notes, the title band) are in editor_form.h.
#include "platform/forms/common.h"

namespace pelko {

// The light orange of a button that steps through its captions on each click.
inline constexpr platform::Color kCycleBack = platform::rgb(255, 224, 192);
// The grey of buttons, option buttons and value labels that stand back from the ones in use.
inline constexpr platform::Color kGrey = platform::rgb(192, 192, 192);
// The light grey of value labels and cells laid out as choices (and of the main window's labels).
inline constexpr platform::Color kLightGrey = platform::rgb(224, 224, 224);
// The near white of the value label or cell chosen among light grey ones.
inline constexpr platform::Color kChosenBack = platform::rgb(250, 250, 250);

}  // namespace pelko
