/*
 * Checks MD5, Base64 and DES against known answers, round trips and malformed input. The helpers
 * turn text and hex into byte vectors, which the functions under test take and return. Refused
 * input shows up as an empty optional, so the tests check for a value before using a result they
 * expect. The DES tests use ECB with PKCS#7 padding, where a cipher text is always longer than its
 * plain text.
 */
#include "engine/services/Base64.h"
#include "engine/services/Des.h"
#include "engine/services/Md5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Reads two digits per byte, so "0a1" gives only 0x0a and the odd digit is dropped. Writing the
// bound as i + 1 also avoids unsigned wrap-around for empty text. A pair that does not start with
// a hex digit makes stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

TEST(Md5Test, MatchesTheRfc1321Vectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // Both overloads, for text and for bytes, must agree. The 80-character input is longer than
  // MD5's 64-byte block, so state has to carry over between blocks.
  for (const auto& [input, digest] : cases) {
    EXPECT_EQ(Md5::Hex(input), digest) << input;
    EXPECT_EQ(Md5::Hex(FromText(input)), digest) << input;
  }
}

TEST(Base64Test, MatchesTheRfc4648VectorsBothWays) {
  // The lengths run through the remainders of 3, giving two, one or no padding characters. The
  // last row adds a zero byte inside the data and the slash of the alphabet.
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {FromText(""), ""},
      {FromText("f"), "Zg=="},
      {FromText("fo"), "Zm8="},
      {FromText("foo"), "Zm9v"},
      {FromText("foob"), "Zm9vYg=="},
      {FromText("fooba"), "Zm9vYmE="},
      {FromText("foobar"), "Zm9vYmFy"},
      {Bytes{0xff, 0xfe, 0x00, '?'}, "//4APw=="},
  };
  for (const auto& [bytes, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(bytes), encoded);
    EXPECT_EQ(Base64::Decode(encoded), bytes) << encoded;
  }
}

TEST(Base64Test, DecodeRejectsInvalidText) {
  // In "Zh==" the h is 33, binary 100001. Only its top two bits belong to the single byte, and the
  // lower four, 0001, must be zero, as they are in "Zg==".
  const std::vector<std::string> invalid = {
      "Zg",        // missing padding
      "Zg=",       // length not a multiple of 4
      "Zm9v!A==",  // character outside the alphabet
      "Zm9v Yg==", // whitespace
      "Zg==Zg==",  // data after padding
      "Z===",      // three padding characters
      "====",      // padding only
      "Zh==",      // leftover bits that are not zero
      "Zm-_",      // URL-safe alphabet
  };
  for (const std::string& text : invalid) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

TEST(DesTest, FirstBlocksMatchPublishedKnownAnswers) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;  // the cipher text of the plain blocks, before the padding block
  };
  const std::vector<Case> cases = {
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0123456789abcdef", "4e6f77206973207468652074696d6520666f7220616c6c20",
       "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53"},
  };
  for (const Case& c : cases) {
    const Bytes key = FromHex(c.key);
    const Bytes plain = FromHex(c.plain);
    const auto cipher = Des::EncryptEcbPkcs7(plain, key);
    ASSERT_TRUE(cipher.has_value());
    // The plain texts are whole blocks, so padding adds one more block: 8 bytes become 16 and 24
    // become 32. That last block is left out of the comparison below.
    ASSERT_EQ(cipher->size(), plain.size() + 8);
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + plain.size()), FromHex(c.cipher)) << c.key;
    EXPECT_EQ(Des::DecryptEcbPkcs7(*cipher, key), plain);
  }
}

TEST(DesTest, RoundTripsPadToTheNextWholeBlock) {
  const Bytes key = FromText("k3y-8byt");
  // Lengths on both sides of a block boundary: 7 bytes pad to 8, while 8 bytes pad to 16 because
  // at least one padding byte is always added.
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u}) {
    const Bytes plain(length, static_cast<std::uint8_t>('a' + length));
    const auto cipher = Des::EncryptEcbPkcs7(plain, key);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(cipher->size(), (length / 8 + 1) * 8) << length;
    EXPECT_EQ(Des::DecryptEcbPkcs7(*cipher, key), plain) << length;
  }
  // One padded block in Base64 is twelve characters.
  EXPECT_EQ(Base64::Encode(*Des::EncryptEcbPkcs7({}, key)).size(), 12u);
}

// In ECB each block stands alone, so the first block of a cipher text is the cipher text of the
// first eight plain bytes; decrypting it alone makes those bytes the padding to check.
TEST(DesTest, DecryptRejectsBadPaddingAndBadLengths) {
  const Bytes key = FromText("k3y-8byt");
  // Encrypting eight bytes gives sixteen; keeping the first eight leaves a valid block whose
  // decrypted last byte is taken as the padding count.
  const auto firstBlockOf = [&key](const Bytes& block) {
    const Bytes cipher = *Des::EncryptEcbPkcs7(block, key);
    return Bytes(cipher.begin(), cipher.begin() + 8);
  };
  EXPECT_EQ(Des::DecryptEcbPkcs7(firstBlockOf(FromText("ABCDEFG\x01")), key), FromText("ABCDEFG"));
  // Eight bytes of value 8 are a full block of padding, so the result is empty but present, unlike
  // a refusal.
  EXPECT_EQ(Des::DecryptEcbPkcs7(firstBlockOf(Bytes(8, 8)), key), Bytes{});
  // In order: a count of zero, a count larger than the block, a count of 2 whose other byte is 1,
  // and a count of 8 where the earlier bytes do not match.
  const std::vector<Bytes> badPadding = {
      {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0x00},
      {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0x09},
      {'A', 'B', 'C', 'D', 'E', 'F', 0x01, 0x02},
      {'A', 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x08},
  };
  for (const Bytes& block : badPadding) EXPECT_FALSE(Des::DecryptEcbPkcs7(firstBlockOf(block), key));

  const Bytes cipher = *Des::EncryptEcbPkcs7(FromText("hello"), key);
  // The lengths tried are 0, 7 and 9 bytes; a cipher text must be a nonzero multiple of 8.
  EXPECT_FALSE(Des::DecryptEcbPkcs7({}, key));
  EXPECT_FALSE(Des::DecryptEcbPkcs7(Bytes(cipher.begin(), cipher.end() - 1), key));
  Bytes longer = cipher;
  longer.push_back(0);
  EXPECT_FALSE(Des::DecryptEcbPkcs7(longer, key));
}

TEST(DesTest, KeysMustBeEightBytesAndNotWeak) {
  const Bytes plain = FromText("data");
  // The first three keys have 7, 9 and 0 bytes. The hex key has the right length and is refused
  // for its value.
  for (const Bytes& key : {FromText("short7b"), FromText("toolong9b"), Bytes{}, FromHex("0101010101010101")}) {
    EXPECT_FALSE(Des::EncryptEcbPkcs7(plain, key));
    EXPECT_FALSE(Des::DecryptEcbPkcs7(Bytes(8, 0), key));
  }
}

}  // namespace
}  // namespace engine
