#include "MathCount/Face/Face_MC_Explain.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"

#include <QHash>

#include <algorithm>

namespace {

QString exampleName(int i)
{
    return QStringLiteral("mc_Example") + QString::number(i);
}

QString placeName(int i)
{
    return QStringLiteral("mc_BtnPlace") + QString::number(i);
}

// The movie's named children as its own lookup finds them (its lasting
// children, then those of the frame on show, the first of a name winning),
// gathered once: a downloaded movie may hold thousands, and one lookup per
// example would go over all of them each time.
QHash<QString, DisplayObject *> namedChildren(const MovieClip *movie)
{
    QHash<QString, DisplayObject *> named;
    const QList<DisplayObject *> &children = movie->children();
    for (qsizetype i = movie->totalFrames(); i < children.size(); ++i)
        named.insert(children.at(i)->name(), children.at(i));
    if (const DisplayObject *layer = movie->frameLayer(movie->currentFrame())) {
        for (DisplayObject *child : layer->children()) {
            if (!named.contains(child->name()))
                named.insert(child->name(), child);
        }
    }
    return named;
}

// The example clips and button placeholders, in example order; false when
// one is missing or an example is no clip.
bool findExamples(const MovieClip *movie, int exampleNum, QList<MovieClip *> *examples, QList<DisplayObject *> *places)
{
    if (!movie)
        return false;
    const QHash<QString, DisplayObject *> named = namedChildren(movie);
    // Each example needs two children of its own, so a count from the list
    // that is larger than the movie ends at the first name it lacks.
    for (int i = 0; i < exampleNum; ++i) {
        auto *example = qobject_cast<MovieClip *>(named.value(exampleName(i)));
        DisplayObject *place = named.value(placeName(i));
        if (!example || !place)
            return false;
        if (examples)
            examples->append(example);
        if (places)
            places->append(place);
    }
    return true;
}

} // namespace

Face_MC_Explain::Face_MC_Explain(DisplayObject *parent)
    : DisplayObject(parent)
{
}

Face_MC_Explain::~Face_MC_Explain()
{
    // Deleted with the page it would be gone from the state for good.
    FunRemove();
}

bool Face_MC_Explain::FunHoldsExamples(const MovieClip *movie, int exampleNum)
{
    return findExamples(movie, exampleNum, nullptr, nullptr);
}

bool Face_MC_Explain::FunShow(MovieClip *movie, int exampleNum)
{
    if (movie_Explain)
        return false;
    exampleNum = std::max(exampleNum, 0);
    QList<MovieClip *> examples;
    QList<DisplayObject *> places;
    if (!findExamples(movie, exampleNum, &examples, &places))
        return false;

    movie_Explain = movie;
    int_Example_Num = exampleNum;
    addChild(movie);
    // The movie is a picture here: taps go to the buttons only.
    movie->setMouseEnabled(false);
    movie->setMouseChildren(false);
    for (int i = 0; i < exampleNum; ++i)
        FunShowButton(i, places.at(i)->mapToItem(this, QPointF()));
    for (MovieClip *example : std::as_const(examples)) {
        arr_Example.append(example);
        // Once through, then it rests on its last frame.
        example->setLoop(false);
        example->gotoAndPlay(1);
    }
    return true;
}

void Face_MC_Explain::FunShowButton(int index, const QPointF &place)
{
    auto *button = SymbolLibrary::instance().createAs<MovieClip>(QStringLiteral("mc_RePlayBtn"));
    arr_ReplayBtn.append(button);
    if (!button)
        return;
    addChild(button);
    button->setPos(place);
    button->setMouseChildren(false);
    button->gotoAndStop(1);
    const QPointer<MovieClip> look = button;
    const auto show = [look](int frame) {
        if (look)
            look->gotoAndStop(frame);
    };
    // Over while a finger holds it or the mouse hovers it.
    button->addEventListener(EventType::PressStart, [show](Event &) { show(2); }, this);
    button->addEventListener(EventType::PointerOver, [show](Event &) { show(2); }, this);
    button->addEventListener(EventType::PressEnd, [show](Event &) { show(1); }, this);
    button->addEventListener(EventType::PointerOut, [show](Event &) { show(1); }, this);
    button->addEventListener(EventType::Click, [this, index, show](Event &) {
        show(1);
        FunReplay(index);
    }, this);
}

void Face_MC_Explain::FunReplay(int index)
{
    if (MovieClip *example = arr_Example.value(index))
        example->gotoAndPlay(1);
}

void Face_MC_Explain::FunRemove()
{
    for (const QPointer<MovieClip> &button : std::as_const(arr_ReplayBtn)) {
        if (!button)
            continue;
        button->removeEventListeners(this);
        button->destroyLater();
    }
    arr_ReplayBtn.clear();
    for (const QPointer<MovieClip> &example : std::as_const(arr_Example)) {
        if (example)
            example->stop();
    }
    arr_Example.clear();
    if (movie_Explain && movie_Explain->parentObject() == this)
        removeChild(movie_Explain);
    movie_Explain = nullptr;
    int_Example_Num = 0;
}
