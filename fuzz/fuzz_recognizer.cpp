// The handwriting recogniser's answer, read as UTF-8 text into candidates.
// Every candidate must be one well-formed character.
#include "FuzzSupport.h"

#include "Public/Ass/Ass_Tools_23.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &candidate : Ass_Tools_23::getStrFromJsonStr(reply)) {
        if (!candidate.isValidUtf16() || candidate.toUcs4().size() != 1) {
            fprintf(stderr, "candidate is not one character\n");
            std::abort();
        }
    }
    return 0;
}
