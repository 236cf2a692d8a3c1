/*
 * Builds small JSON animations from a table of worked sums and answers requests for them by path.
 * answer takes the number out of the path, document looks up its sums and lays them out one below
 * the other, and exampleClip turns each sum into frames that reveal it step by step. The table is
 * the single source: ids, examples and document all read it, so a new entry there is served
 * without further changes.
 */
#include "standin/IntroMovies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

namespace {

constexpr int CellWidth = 52;
constexpr int CardWidth = 440;
constexpr int CardHeight = 130;
constexpr int ButtonSize = 88;
constexpr int MovieHeight = 420;
// Stage frames each written character stays before the next, and the
// finished example before the clip rests.
constexpr int StepFrames = 8;
constexpr int EndFrames = 20;

// Each entry has to fit the fixed layout: two sums at most, and eight characters at most in a sum,
// since 12 + 8 × 52 = 428 stays within the 440 wide card.
const QMap<int, QStringList> &table()
{
    // By firstletterid, the demo's drill types.
    static const QMap<int, QStringList> examples = {
        {5011, {QStringLiteral("8+5=13"), QStringLiteral("9+7=16")}},
        {5012, {QStringLiteral("13−5=8"), QStringLiteral("16−9=7")}},
        {5013, {QStringLiteral("7+8=15"), QStringLiteral("6+9=15")}},
        {5021, {QStringLiteral("23+5=28"), QStringLiteral("46+3=49")}},
        {5022, {QStringLiteral("45−23=22"), QStringLiteral("68−35=33")}},
    };
    return examples;
}

// The radius key is left out altogether when no radius is given.
QJsonObject rect(int x, int y, int width, int height, const QString &fill, const QString &radius = {})
{
    QJsonObject node{{"kind", "rect"}, {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fill", fill}};
    if (!radius.isEmpty())
        node.insert("radius", radius);
    return node;
}

QJsonObject cell(int index, QChar character, bool answer)
{
    return QJsonObject{{"kind", "text"}, {"x", 12 + index * CellWidth}, {"y", 20}, {"width", CellWidth},
                       {"height", 90}, {"size", "introSum"}, {"color", answer ? "primaryDark" : "ink"},
                       {"align", "center"}, {"text", QString(character)}};
}

// The worked example written out character by character, the answer after
// the "=" in the answer colour, on a card.
QJsonObject exampleClip(int index, const QString &example, int y)
{
    // For "8+5=13" the "=" is at 3, so the answer starts at 4. Without an "=" this becomes 0, and
    // the test below then keeps every character in the ink colour.
    const qsizetype answerFrom = example.indexOf(QLatin1Char('=')) + 1;
    QJsonArray frames;
    for (qsizetype shown = 1; shown <= example.size(); ++shown) {
        // Each frame carries the card and all characters shown so far, not just the newest one.
        QJsonArray children{rect(0, 0, CardWidth, CardHeight, "surface", "card")};
        for (qsizetype c = 0; c < shown; ++c)
            children.append(cell(int(c), example.at(c), answerFrom > 0 && c >= answerFrom));
        // "8+5=13" has six characters, which gives 5 × 8 + 20 = 60 frames.
        const int hold = shown == example.size() ? EndFrames : StepFrames;
        for (int f = 0; f < hold; ++f)
            frames.append(QJsonObject{{"children", children}});
    }
    return QJsonObject{{"kind", "clip"}, {"name", QStringLiteral("mc_Example%1").arg(index)}, {"x", 40}, {"y", y},
                       {"loop", false}, {"frames", frames}};
}

} // namespace

QString IntroMovies::folder()
{
    return QStringLiteral("/mc/intro/");
}

QString IntroMovies::path(int firstletterid)
{
    return folder() + QString::number(firstletterid) + QStringLiteral(".json");
}

QList<int> IntroMovies::ids()
{
    return table().keys();
}

QStringList IntroMovies::examples(int firstletterid)
{
    return table().value(firstletterid);
}

bool IntroMovies::handles(const QString &path)
{
    return path.startsWith(folder());
}

StandInReply IntroMovies::answer(const QString &path)
{
    // Nine digits at most keep toInt within an int; a longer number fails the match and ends as a
    // 404, as does an unknown one.
    static const QRegularExpression name(QStringLiteral("^([0-9]{1,9})\\.json$"));
    // Cuts off the folder by length without checking it, so the path must be one that handles
    // accepted.
    const QRegularExpressionMatch match = name.match(path.mid(folder().size()));
    const QByteArray movie = match.hasMatch() ? document(match.captured(1).toInt()) : QByteArray();
    if (movie.isEmpty())
        return StandInReply::raw(QByteArrayLiteral("not found"), QByteArrayLiteral("text/plain")).withStatus(404);
    return StandInReply::raw(movie, QByteArrayLiteral("application/json"));
}

QByteArray IntroMovies::document(int firstletterid)
{
    const QStringList worked = examples(firstletterid);
    if (worked.isEmpty())
        return {};
    // A clear ground gives the page its height.
    QJsonArray children{rect(0, 0, 640, MovieHeight, "clear")};
    for (int i = 0; i < worked.size(); ++i) {
        // The cards start at 40 and 230, and the second ends at 360 of the 420 high page. A third
        // would start at 420, just outside.
        const int y = 40 + i * (CardHeight + 60);
        children.append(exampleClip(i, worked.at(i), y));
        // Shares its index with the clip beside it, which pairs the two. The offset of 21 centres
        // an 88 high button on the 130 high card.
        children.append(QJsonObject{{"kind", "sprite"}, {"name", QStringLiteral("mc_BtnPlace%1").arg(i)},
                                    {"x", 40 + CardWidth + 32}, {"y", y + (CardHeight - ButtonSize) / 2}});
    }
    // The single empty frame keeps the outer clip still; the movement is in the example clips.
    const QJsonObject movie{{"symbol", QStringLiteral("mc_Intro%1").arg(firstletterid)}, {"type", "clip"},
                            {"width", 640}, {"height", MovieHeight}, {"children", children},
                            {"frames", QJsonArray{QJsonObject{}}}};
    return QJsonDocument(movie).toJson(QJsonDocument::Compact);
}
