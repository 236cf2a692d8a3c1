// The speech recogniser's answer as the recitation drill reads it, and the
// text it heard laid out as a poem line. What was heard holds none of the
// four marks; every box of the layout stands for a character of the line.
#include "FuzzSupport.h"

#include "Language/Face/DrillView.h"
#include "Language/ShiCiPoem.h"
#include "Language/ShiCiReciteiRun.h"

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Rows are measured with the embedded font.
    FuzzSupport::app();
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> heard = ShiCiReciteiRun::FunReadRecognized(reply);
    if (!heard)
        return 0;
    check(ShiCiPoem::FunStripPunctuation(*heard) == *heard, "a mark left in what was heard");
    const QString poem = QString::fromUtf8(reply);
    const ShiCiPoem::Layout layout = ShiCiPoem::FunLayout(poem, *heard);
    const qsizetype characters = DrillView::FunCharacters(*heard).size();
    check(layout.markedRow < layout.rows.size(), "marked row past the rows");
    for (const ShiCiPoem::Row &row : layout.rows)
        check(!row.boxes || row.boxX.size() == characters, "boxes of another count than the line");
    return 0;
}
