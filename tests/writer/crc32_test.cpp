/*
 * Checks that the CRC-32 helpers give the well-known check value for "123456789" as eight
 * upper-case hex digits, that the table holds the reflected polynomial, and that a file's checksum
 * is that of its raw bytes, with none for a missing file.
 */
#include "writer/crc32.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace pelko {
namespace {

TEST(Crc32, StandardCheckValueAndPadding) {
    EXPECT_EQ(Crc32Bytes("123456789"), "CBF43926");
    EXPECT_EQ(Crc32Bytes(""), "00000000");
    EXPECT_EQ(Crc32Bytes("a"), "E8B7BE43");
    // A CRC with a small value keeps its leading zeros: eight upper-case digits always.
    EXPECT_EQ(Crc32Bytes("ae"), "00E7DDCE");
}

TEST(Crc32, TableIsTheReflectedPolynomial) {
    const auto table = Crc32TableFill();
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 0x77073096u);
    EXPECT_EQ(table[128], 0xEDB88320u);
    EXPECT_EQ(table[255], 0x2D02EF8Du);
}

class Crc32FileTest : public testing::AppFixture {};

TEST_F(Crc32FileTest, WholeFileAsRawBytes) {
    // The length 14 is passed because the literal holds a NUL, where the C-string constructor
    // would stop the string short.
    writeBytes(dir / "t.jwf", std::string("12345\r\n6789\0\x82\xa0", 14));
    EXPECT_EQ(Crc32File(dir / "t.jwf"), Crc32Bytes(std::string("12345\r\n6789\0\x82\xa0", 14)));
    writeBytes(dir / "empty.jwf", "");
    EXPECT_EQ(Crc32File(dir / "empty.jwf"), "00000000");
    EXPECT_EQ(Crc32File(dir / "missing.jwf"), std::nullopt);
}

}  // namespace
}  // namespace pelko
