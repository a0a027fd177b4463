// Every key's help must show whole in the key-help popup of its size: each body line within the
// body label and the popup, all lines above the popup's bottom edge, and the title within its
// label. The texts are measured in the fonts the real windows use.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <string>

#include "editors/framework/A00_mes.h"
#include "editors/framework/key_help_table.h"
#include "platform/qt/qt_util.h"

namespace {

using pelko::A00_mes;

// Geometry of the popup's labels once loaded (in twips): the body starts under the 500-high
// title, 200 from the left edge.
constexpr double kBodyLeft = 200;
constexpr double kBodyTop = 500;
constexpr double kTitleWidth = 5000;

TEST(KeyHelpFit, EveryBodyAndTitleFitsItsPopup) {
    const double tppX = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double tppY = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const QFontMetricsF body(platform::qt::toQFont({"ＭＳ ゴシック", 9, false}));
    const QFontMetricsF title(platform::qt::toQFont({"ＭＳ ゴシック", 12, false}));

    // The body label may have been narrowed to 6800 by an earlier key of the same popup.
    const double bodyWidth = std::min<double>(A00_mes::kDesignWidth - kBodyLeft, 6800);

    for (const pelko::KeyHelpRow& row : pelko::keyHelpTable()) {
        SCOPED_TRACE(std::string(row.key));
        const double visibleWidth = std::min<double>(bodyWidth, row.width - kBodyLeft);
        const double visibleHeight = row.height - kBodyTop;

        const QStringList lines = QString::fromStdString(std::string(row.body)).split(QStringLiteral("\r\n"));
        for (const QString& line : lines)
            EXPECT_LE(body.horizontalAdvance(line) * tppX, visibleWidth) << line.toStdString();
        EXPECT_LE(lines.size() * body.lineSpacing() * tppY, visibleHeight) << lines.size() << " lines";

        const QString caption = QString::fromStdString(std::string(row.key)) + QStringLiteral(" の設定内容");
        EXPECT_LE(title.horizontalAdvance(caption) * tppX, std::min<double>(kTitleWidth, row.width - row.titleLeft));
    }
}

}  // namespace
