// The editor windows the edit dispatch can show, by form name. A new editor window is one
// line here.
#include <map>
#include <string>

#include "editors/framework/edit_dispatch.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A02_LRD2_RD2.h"
#include "editors/general/A03_COM_RV01_TO_COM_RV41.h"

namespace pelko {

const EditorFactory* builtInEditor(std::string_view formName) {
    static const std::map<std::string, EditorFactory, std::less<>> editors{
        {"A01_S_COMM_0_RV_C", editorWindow<A01_S_COMM_0_RV_C>()},
        {"A02_LRD2_RD2", editorWindow<A02_LRD2_RD2>()},
        {"A03_COM_RV01_TO_COM_RV41", editorWindow<A03_COM_RV01_TO_COM_RV41>()},
    };
    auto it = editors.find(formName);
    return it == editors.end() ? nullptr : &it->second;
}

}  // namespace pelko
