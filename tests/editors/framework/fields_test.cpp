/*
 * Checks that selectItemText picks a drop-down list's item by its exact text, and that a text the
 * list lacks, or an empty one, throws InvalidValue and leaves the selection as it was.
 */
#include "editors/framework/fields.h"

#include <gtest/gtest.h>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"

namespace pelko {
namespace {

TEST(FieldsTest, ListItemByText) {
    platform::HeadlessBackend backend;
    platform::Forms forms(backend);
    platform::Form form(forms, "F");
    platform::ComboBox list(form, "Cm");
    list.setStyle(platform::ComboStyle::DropDownList);
    for (const char* item : {"A4", "A0", "100"}) list.addItem(item);
    // "100" was added third, after "A4" and "A0", so its index is 2.
    selectItemText(list, "100");
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_THROW(selectItemText(list, "B5"), platform::InvalidValue);
    EXPECT_THROW(selectItemText(list, ""), platform::InvalidValue);
    EXPECT_EQ(list.listIndex(), 2);
}

}  // namespace
}  // namespace pelko
