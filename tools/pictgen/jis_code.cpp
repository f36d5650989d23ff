/*
 * Converts one character to EUC-JP with iconv and strips the high bits, so あ, 0xA4 0xA2, gives
 * 0x2422; the checks turn away ASCII (one byte) and half-width katakana (two bytes, the first
 * 0x8E).
 */
#include "jis_code.h"

#include <cerrno>
#include <iconv.h>

unsigned jisX0208Code(std::string_view utf8)
{
    const iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == iconv_t(-1))
        return 0;
    char out[8] = {};
    char *in = const_cast<char *>(utf8.data());
    size_t inLeft = utf8.size();
    char *outPtr = out;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    const auto *bytes = reinterpret_cast<const unsigned char *>(out);
    // A JIS X 0208 character is two bytes 0xA1 … 0xFE in EUC-JP.
    if (done == size_t(-1) || inLeft != 0 || outPtr - out != 2 || bytes[0] < 0xA1 ||
        bytes[1] < 0xA1)
        return 0;
    return ((bytes[0] & 0x7Fu) << 8) | (bytes[1] & 0x7Fu);
}
