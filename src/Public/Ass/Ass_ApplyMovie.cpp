#include "Public/Ass/Ass_ApplyMovie.h"

#include "Platform/MovieClip.h"

ApplyMovieOptions Ass_ApplyMovie::FunReadGestures(const QString &, double showWidth)
{
    ApplyMovieOptions options;
    options.showwidth = showWidth;
    return options;
}

MovieClip *Ass_ApplyMovie::FunAssMovie(const ApplyMovieOptions &)
{
    return new MovieClip;
}
