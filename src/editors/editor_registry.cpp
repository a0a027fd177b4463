// The editor windows the edit dispatch can show, by form name. A new editor window is one
// line here.
#include <map>
#include <string>

#include "editors/framework/edit_dispatch.h"
#include "editors/general/A01_S_COMM_0_RV_C.h"
#include "editors/general/A02_LRD2_RD2.h"
#include "editors/general/A03_COM_RV01_TO_COM_RV41.h"
#include "editors/general/A04_S_COMM_1.h"
#include "editors/general/A05_S_COMM_2.h"
#include "editors/general/A06_S_COMM_3.h"
#include "editors/general/A07_S_COMM_4.h"
#include "editors/general/A08_S_COMM_5.h"
#include "editors/general/A09_S_COMM_6.h"
#include "editors/general/A10_S_COMM_7.h"
#include "editors/general/A11_S_COMM_8.h"
#include "editors/general/A12_ASDir_OVSave.h"
#include "editors/units_cursor/B01_R_STR0_00.h"
#include "editors/units_cursor/C01_R_CROSS_SET.h"
#include "editors/units_cursor/D01_R_CROSS_ST.h"
#include "editors/units_cursor/E01_S_MESH_0.h"
#include "editors/units_cursor/F01_ZOOM.h"
#include "editors/units_cursor/G01_LAYSCALE.h"
#include "editors/linetype_colour/H01_LTYPE.h"
#include "editors/linetype_colour/H02_LTYPE_HC.h"
#include "editors/linetype_colour/I01_LCOLLOR.h"
#include "editors/linetype_colour/J01_PCOLLOR.h"
#include "editors/text_dimension/K01_MSET.h"
#include "editors/text_dimension/L01_MHEN.h"
#include "editors/text_dimension/L02_MWIDE_MPEN.h"
#include "editors/text_dimension/L03_MOFST.h"
#include "editors/text_dimension/M01_S_STR1.h"
#include "editors/text_dimension/M02_S_STR2_S_STR3.h"
#include "editors/text_dimension/M03_S_SET1_TO_S_SET3.h"
#include "editors/text_dimension/M04_S_SET4_TO_S_SET5.h"
#include "editors/coordinate_hatch/N01_ZF_SET_CU_SET.h"
#include "editors/coordinate_hatch/P01_MS_SET_HATCH.h"
#include "editors/layers/R01_LAYNAM_COL_TYP.h"
#include "editors/layers/S01_COM_LAY00_TO_COM_LAY41.h"
#include "editors/commands/T01_LD_RD.h"
#include "editors/commands/T02_GCOM.h"
#include "editors/commands/U01_KEY.h"
#include "editors/features/V01_WD_COM.h"
#include "editors/features/W01_AC_COM.h"
#include "editors/features/X01_TNKZ_SET.h"
#include "editors/features/X02_TNK3_NM1_TO_TNKN_SET.h"
#include "editors/features/Y01_JWW_USER.h"

namespace pelko {

const EditorFactory* builtInEditor(std::string_view formName) {
    static const std::map<std::string, EditorFactory, std::less<>> editors{
        {"A01_S_COMM_0_RV_C", editorWindow<A01_S_COMM_0_RV_C>()},
        {"A02_LRD2_RD2", editorWindow<A02_LRD2_RD2>()},
        {"A03_COM_RV01_TO_COM_RV41", editorWindow<A03_COM_RV01_TO_COM_RV41>()},
        {"A04_S_COMM_1", editorWindow<A04_S_COMM_1>()},
        {"A05_S_COMM_2", editorWindow<A05_S_COMM_2>()},
        {"A06_S_COMM_3", editorWindow<A06_S_COMM_3>()},
        {"A07_S_COMM_4", editorWindow<A07_S_COMM_4>()},
        {"A08_S_COMM_5", editorWindow<A08_S_COMM_5>()},
        {"A09_S_COMM_6", editorWindow<A09_S_COMM_6>()},
        {"A10_S_COMM_7", editorWindow<A10_S_COMM_7>()},
        {"A11_S_COMM_8", editorWindow<A11_S_COMM_8>()},
        {"A12_ASDir_OVSave", editorWindow<A12_ASDir_OVSave>()},
        {"B01_R_STR0_00", editorWindow<B01_R_STR0_00>()},
        {"C01_R_CROSS_SET", editorWindow<C01_R_CROSS_SET>()},
        {"D01_R_CROSS_ST", editorWindow<D01_R_CROSS_ST>()},
        {"E01_S_MESH_0", editorWindow<E01_S_MESH_0>()},
        {"F01_ZOOM", editorWindow<F01_ZOOM>()},
        {"G01_LAYSCALE", editorWindow<G01_LAYSCALE>()},
        {"H01_LTYPE", editorWindow<H01_LTYPE>()},
        {"H02_LTYPE_HC", editorWindow<H02_LTYPE_HC>()},
        {"I01_LCOLLOR", editorWindow<I01_LCOLLOR>()},
        {"J01_PCOLLOR", editorWindow<J01_PCOLLOR>()},
        {"K01_MSET", editorWindow<K01_MSET>()},
        {"L01_MHEN", editorWindow<L01_MHEN>()},
        {"L02_MWIDE_MPEN", editorWindow<L02_MWIDE_MPEN>()},
        {"L03_MOFST", editorWindow<L03_MOFST>()},
        {"M01_S_STR1", editorWindow<M01_S_STR1>()},
        {"M02_S_STR2_S_STR3", editorWindow<M02_S_STR2_S_STR3>()},
        {"M03_S_SET1_TO_S_SET3", editorWindow<M03_S_SET1_TO_S_SET3>()},
        {"M04_S_SET4_TO_S_SET5", editorWindow<M04_S_SET4_TO_S_SET5>()},
        {"N01_ZF_SET_CU_SET", editorWindow<N01_ZF_SET_CU_SET>()},
        {"P01_MS_SET_HATCH", editorWindow<P01_MS_SET_HATCH>()},
        {"R01_LAYNAM_COL_TYP", editorWindow<R01_LAYNAM_COL_TYP>()},
        {"S01_COM_LAY00_TO_COM_LAY41", editorWindow<S01_COM_LAY00_TO_COM_LAY41>()},
        {"T01_LD_RD", editorWindow<T01_LD_RD>()},
        {"T02_GCOM", editorWindow<T02_GCOM>()},
        {"U01_KEY", editorWindow<U01_KEY>()},
        {"V01_WD_COM", editorWindow<V01_WD_COM>()},
        {"W01_AC_COM", editorWindow<W01_AC_COM>()},
        {"X01_TNKZ_SET", editorWindow<X01_TNKZ_SET>()},
        {"X02_TNK3_NM1_TO_TNKN_SET", editorWindow<X02_TNK3_NM1_TO_TNKN_SET>()},
        {"Y01_JWW_USER", editorWindow<Y01_JWW_USER>()},
    };
    auto it = editors.find(formName);
    return it == editors.end() ? nullptr : &it->second;
}

}  // namespace pelko
