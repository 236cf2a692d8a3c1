// The white-out strokes of a question picture (wire imgdeal) as the stroke
// drawer reads and draws them; the input is the text, its first byte the
// width the picture is shown at. Every layer drawn must stay within the
// drawer's bound, and a text past the cap gives no stroke.
#include "FuzzSupport.h"

#include "Platform/MovieClip.h"
#include "Platform/Shape.h"
#include "Public/Ass/Ass_ApplyMovie.h"

#include <cmath>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    if (size == 0)
        return 0;
    const double showWidth = data[0] * 4.0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ApplyMovieOptions options = Ass_ApplyMovie::FunReadGestures(text, showWidth);
    if (options.gesturesnum != options.gesturesall.size() || options.gesturesnum != options.gesturessize.size()
        || options.gesturesnum != options.gesturesmaxwidth.size())
        std::abort();
    if (text.size() > Ass_ApplyMovie::MaxGesturesChars && options.gesturesnum != 0)
        std::abort();
    std::unique_ptr<MovieClip> clip(Ass_ApplyMovie::FunAssMovie(options));
    const QRectF bounds = clip->bounds();
    const double limit = 2 * Ass_ApplyMovie::MaxValue;
    if (!bounds.isNull()
        && (!std::isfinite(bounds.left()) || !std::isfinite(bounds.right()) || std::abs(bounds.left()) > limit
            || std::abs(bounds.right()) > limit || std::abs(bounds.top()) > limit || std::abs(bounds.bottom()) > limit))
        std::abort();
    FuzzSupport::keep(clip->numChildren());
    return 0;
}
