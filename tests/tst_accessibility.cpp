// Type sizes, text contrast and touch targets, checked over the theme and
// every symbol file as they are stored. A failing entry gives one line with
// its file and entry; the checks fail this test, the client never sees them.
//
// How the symbols are read:
// - Text is at least 24 units; theme type sizes are judged in the theme,
//   numbers in the text nodes that use them.
// - Contrast is the WCAG contrast of a text's colour against its backdrop:
//   4.5:1, 3:1 from 36 units up, and 4.5:1 for white text on a control
//   whatever its size. The backdrop is what the display tree draws under the
//   text: the filled rects and circles painted before it, composed over the
//   theme's "background" (the screen behind every symbol), looked at in the
//   middle of the text's ink (the width of a fixed text estimated from its
//   characters, the field's width for text the code fills in). They are
//   those of the text's own line of containers: drawn before it in its
//   container and in each container above, with the frame or look it sits
//   in; a named sprite, clip, button or instance beside that line is a part
//   the code places, shows and hides on its own, so its drawing does not
//   count (an unnamed group does). Where the text's clip has frames, each
//   of them counts and the worst decides; a clip's frame content lies under
//   its children; a hidden part counts both shown and hidden. Lines,
//   outlines and text are too thin to carry text; rects named mc_Mask are
//   masks and never drawn. An icon under the text cannot be judged and is
//   reported as such.
// - A control is a button, or a part the views wire as a touch target (the
//   table below). Its touch area is its hitArea, else a button's box, else
//   its drawing in its smallest frame; it is at least 80 x 80 and clear of
//   the other controls of its container (containers are laid out by code).
#include "support/TestMain.h"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <QRectF>
#include <QSet>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int MinTypeSize = 24;
constexpr int LargeTypeSize = 36;
constexpr double TextContrast = 4.5;
constexpr double LargeTextContrast = 3.0;
constexpr double MinTouch = 80;
constexpr int MaxBackdrops = 64;
constexpr int MaxDepth = 32;

const QString Fixtures = QStringLiteral(QUELVA_TEST_DATA_DIR "/accessibility");

// The parts that take touches although the symbols draw them as clips or
// sprites, by symbol and entry ("" the symbol itself, wherever it is placed).
const QHash<QString, QStringList> &touchTargets()
{
    static const QHash<QString, QStringList> targets = {
        {u"public_Top"_s, {u"mc_OtherBtn"_s}},
        {u"public_Btn"_s, {QString()}},
        {u"public_Tips"_s, {u"mc_Show.mc_Choose0"_s, u"mc_Show.mc_Choose1"_s}},
        {u"public_Choose_Row"_s, {QString()}},
        {u"public_RegisterOver"_s, {u"mc_Grade"_s}},
        {u"face_Exercise_Item"_s, {QString()}},
        {u"face_Exercise_Detail_Item"_s, {QString()}},
        {u"face_Exercise_Detail"_s, {u"mc_Explanation.mc_Choose"_s}},
        {u"face_Exercise_Custom"_s, {u"mc_Show.mc_AddBtn"_s}},
        {u"face_Exercise_Custom_Btn"_s, {QString()}},
        {u"face_AddExercise"_s, {u"mc_Show.mc_Rate_Day"_s, u"mc_Show.mc_Rate_Week"_s}},
        {u"public_Down"_s, {u"mc_HomePage"_s, u"mc_Class"_s, u"mc_Mine"_s}},
        {u"face_C_Detail_Item"_s, {QString()}},
        {u"face_C_Detail_UnItem"_s, {QString()}},
        {u"c_Information"_s, {u"mc_Down.mc_Tab1"_s, u"mc_Down.mc_Tab2"_s, u"mc_Down.mc_Tab3"_s, u"mc_Down.mc_Tab4"_s}},
        {u"c_Member_Item"_s, {QString()}},
        {u"c_Message_Item"_s, {QString()}},
        {u"m_Calendar_Item"_s, {QString()}},
        {u"language_TongYin"_s, {u"mc_Options.mc_Option0"_s, u"mc_Options.mc_Option1"_s, u"mc_Options.mc_Option2"_s,
                                 u"mc_Options.mc_Option3"_s, u"mc_YesBtn"_s}},
        {u"language_TongYin_Over_Item"_s, {u"mc_Btn"_s}},
        {u"language_Add_TongYin_Item"_s, {u"mc_Word0"_s, u"mc_Word1"_s, u"mc_Word2"_s, u"mc_Word3"_s,
                                          u"mc_Optins0"_s, u"mc_Optins1"_s, u"mc_Optins2"_s, u"mc_Optins3"_s}},
        {u"language_ChengYu_Box"_s, {QString()}},
        {u"language_ChengYu_Over_Item"_s, {QString()}},
        {u"language_Add_ChengYu"_s, {u"mc_Step2.mc_OtherAnswer"_s}},
        {u"language_FanYi_Box"_s, {QString()}},
        {u"language_JinYi_Box"_s, {QString()}},
        {u"language_CiYu"_s, {u"mc_Options.mc_Option0"_s, u"mc_Options.mc_Option1"_s, u"mc_Options.mc_Option2"_s,
                              u"mc_Options.mc_Option3"_s, u"mc_Sentence.mc_Word0"_s, u"mc_Sentence.mc_Word1"_s,
                              u"mc_Sentence.mc_Word2"_s, u"mc_Sentence.mc_Word3"_s}},
        {u"language_CiYu_Over_Item"_s, {u"mc_Btn"_s}},
        {u"language_DuoYin_Piece"_s, {QString()}},
        {u"language_DuoYin"_s, {u"mc_Options.mc_ShengDiao0"_s, u"mc_Options.mc_ShengDiao1"_s,
                                u"mc_Options.mc_ShengDiao2"_s, u"mc_Options.mc_ShengDiao3"_s}},
        {u"language_ShiCi_Write"_s, {u"mc_Options.mc_Option0"_s, u"mc_Options.mc_Option1"_s,
                                     u"mc_Options.mc_Option2"_s, u"mc_Options.mc_Option3"_s, u"mc_Detail.mc_Hook"_s}},
        {u"language_ShiCi_Write_Box"_s, {QString()}},
        {u"language_ShiCi_Write_Over_Item"_s, {u"mc_Result"_s}},
        {u"language_ShiCi_Recitei"_s, {u"mc_RecordingBtn"_s, u"mc_Detail.mc_Hook"_s}},
        {u"ll_ChooseBook_Item"_s, {QString()}},
        {u"c_JoinClass_Lister_Item"_s, {QString()}},
        {u"c_JoinClass_Process"_s, {u"mc_Role.mc_Choose0"_s, u"mc_Role.mc_Choose1"_s}},
        {u"ll_Detail"_s, {u"mc_Mode.mc_Choose"_s}},
        {u"ll_Detail_Book"_s, {QString()}},
        {u"ll_Detail_Head"_s, {QString()}},
        {u"ll_Detail_Item"_s, {QString()}},
        {u"ll_Detail_Review"_s, {QString()}},
        {u"ll_Detail_Add"_s, {QString()}},
        {u"ll_Course_WordsList"_s, {u"mc_PracticeBtn"_s, u"mc_DictationBtn"_s}},
        {u"ll_Custom_WordsList"_s, {u"mc_PracticeBtn"_s, u"mc_DictationBtn"_s}},
        {u"ll_Course_WordsList_Btn"_s, {QString()}},
        {u"ll_Wrong_WordsList"_s, {u"mc_Explanation.mc_Show_HasPass"_s, u"mc_PracticeBtn"_s, u"mc_DictationBtn"_s}},
        {u"mc_RePlayBtn"_s, {QString()}},
        {u"mc_Answer_Against"_s, {u"mc_VS"_s, u"mc_User.mc_UpBtn"_s, u"mc_User.mc_NextBtn"_s, u"mc_Against.mc_UpBtn"_s,
                                  u"mc_Against.mc_NextBtn"_s}},
        {u"ll_Practice_Over_Item"_s, {u"mc_Result"_s}},
        {u"ll_Practice"_s, {u"mc_YesBtn"_s, u"mc_Message.mc_Sound"_s, u"mc_Message.mc_Has_PlaySound"_s,
                            u"mc_Message.mc_Has_ShowPinyin"_s}},
        {u"ll_Practice_Box"_s, {QString()}},
        {u"ll_Start_Btn"_s, {QString()}},
        {u"mc_Detail"_s, {u"mc_Show.mc_CustomCountBtn"_s}},
        {u"wk_Detail"_s, {u"mc_Show.mc_UnHandlePatBtn"_s, u"mc_Show.mc_LanguageBtn"_s, u"mc_Show.mc_MathBtn"_s,
                          u"mc_Show.mc_EnglishBtn"_s, u"mc_Show.mc_OtherBtn"_s, u"mc_Explanation.mc_Do_HasPass"_s}},
        {u"wk_Detail_Item"_s, {QString()}},
        {u"wk_Print"_s, {u"mc_Explanation.mc_Language"_s, u"mc_Explanation.mc_Math"_s, u"mc_Explanation.mc_English"_s,
                         u"mc_Explanation.mc_Other"_s, u"mc_Picture"_s}},
        {u"wk_ExamHandle"_s, {u"mc_Subject.mc_Language"_s, u"mc_Subject.mc_Math"_s, u"mc_Subject.mc_English"_s,
                              u"mc_Subject.mc_Other"_s, u"mc_RecordingBtn"_s, u"mc_Sound"_s}},
        {u"wk_PictureHandle_S"_s, {u"mc_PictureChange.mc_Slider"_s, u"mc_Point1"_s, u"mc_Point2"_s, u"mc_Point3"_s,
                                   u"mc_Point4"_s, u"mc_Side1"_s, u"mc_Side2"_s, u"mc_Side3"_s, u"mc_Side4"_s}},
        {u"wk_PictureApply_S"_s, {u"mc_OverBtn"_s, u"mc_ContinueBtn"_s, u"mc_ContinueOldBtn"_s, u"mc_HandBtn"_s,
                                  u"mc_PenBtn"_s, u"mc_RevokeBtn"_s, u"mc_CancelRevokeBtn"_s, u"mc_PenSize.mc_Slider"_s}},
        {u"mc_Detail_MoldItem"_s, {QString()}},
        {u"mc_Detail_Item"_s, {QString()}},
        {u"mc_Answer"_s, {u"mc_UpBtn"_s, u"mc_NextBtn"_s, u"mc_Problem.mc_Up_Problem"_s}},
        {u"public_Calendar_Day"_s, {QString()}},
        {u"m_Detail"_s, {u"mc_NickName"_s, u"mc_Grade"_s, u"mc_Feedback"_s, u"mc_Show.mc_ListenBtn"_s,
                         u"mc_Show.mc_CountBtn"_s, u"mc_Show.mc_StudyTimeBtn"_s}},
        {u"m_Detail_Item"_s, {QString()}},
        {u"wk_Print_Screening"_s, {u"mc_StartDate"_s, u"mc_OverDate"_s}},
        {u"language_Add_JinYi_Item"_s, {u"mc_AddBtn"_s}},
        {u"language_Add_FanYi_Item"_s, {u"mc_AddBtn"_s}},
        {u"c_Member_Information"_s, {u"mc_Teacher"_s, u"mc_Student"_s}},
        {u"c_Member_Process_Item"_s, {QString()}},
        {u"m_Set_Item"_s, {QString()}},
        {u"m_SetSystem_Toggle"_s, {QString()}},
    };
    return targets;
}

// Colours the code writes into fields, beside the one the symbol gives.
const QHash<QString, QHash<QString, QList<QColor>>> &fieldColours()
{
    static const QHash<QString, QHash<QString, QList<QColor>>> colours = {
        {u"public_Calendar_Day"_s, {{u"frames[1].txt_Day"_s, {QColor(0x333333), QColor(0x990000), QColor(0x6B6B6B)}},
                                    {u"frames[2].txt_Day"_s, {QColor(0xFFFFFF)}}}},
        {u"face_Exercise_Custom_Btn"_s, {{u"frames[1].txt_Name"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                         {u"frames[2].txt_Name"_s, {QColor(0xFFFFFF), QColor(0x00FFFF)}}}},
        {u"ll_Course_WordsList_Btn"_s, {{u"frames[1].txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                        {u"frames[2].txt_Words"_s, {QColor(0xFFFFFF), QColor(0x00FFFF)}},
                                        {u"frames[3].txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}}}},
        {u"language_TongYin_Over_Item"_s, {{u"txt_Name"_s, {QColor(0x333333), QColor(0x0066CC)}}}},
        {u"language_ChengYu_Over_Item"_s, {{u"txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}}}},
        {u"language_DuoYin_Over_Item"_s, {{u"txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}}}},
        {u"ll_Practice_Over_Item"_s, {{u"txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}}}},
        {u"ll_AddWords_ChooseWord_Item"_s, {
                                             {u"mc_Word0.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word1.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word2.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word3.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word4.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word5.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word6.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                             {u"mc_Word7.txt_Word"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                         }},
        {u"ll_AddWords_ChoosePinyin_Item"_s, {{u"txt_Words"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                              {u"mc_Pinyin0.txt_Pinyin"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                              {u"mc_Pinyin1.txt_Pinyin"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                              {u"mc_Pinyin2.txt_Pinyin"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                              {u"mc_Pinyin3.txt_Pinyin"_s, {QColor(0x333333), QColor(0x0066CC)}},
                                           }},
        {u"ll_Start_Btn"_s, {{u"frames[1].txt_Name"_s, {QColor(0x333333), QColor(0x0066CC)}},
                             {u"frames[2].txt_Name"_s, {QColor(0xFFFFFF), QColor(0x00FFFF)}}}},
    };
    return colours;
}

double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` painted over an opaque `below`.
QColor over(const QColor &top, const QColor &below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb).toUpper();
}

QString rounded(double v)
{
    return QString::number(std::round(v * 100) / 100);
}

bool parseHex(const QString &text, QColor *color)
{
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 9))
        return false;
    bool ok = false;
    const uint rgb = QStringView(text).mid(1, 6).toUInt(&ok, 16);
    int alpha = 255;
    if (ok && text.size() == 9)
        alpha = QStringView(text).mid(7, 2).toInt(&ok, 16);
    if (!ok)
        return false;
    *color = QColor(int(rgb >> 16) & 0xff, int(rgb >> 8) & 0xff, int(rgb) & 0xff, alpha);
    return true;
}

void addColour(QList<QColor> &list, const QColor &c)
{
    if (!list.contains(c))
        list << c;
}

struct Node
{
    QString kind;           // an instance takes its symbol's type
    QString entry;          // dotted path for messages; "" the symbol itself
    QString owner;          // the symbol whose file holds the node
    QString local;          // its entry in that file
    QString symbol;         // the symbol whose file holds its content: another one for an instance
    QJsonObject json;       // the node's own keys
    QJsonObject body;       // its content: the referenced symbol for an instance
    QPointF origin;         // placement on the symbol being checked
    double sx = 1;
    double sy = 1;
    double alpha = 1;
    bool hidden = false;
    int frame = 0;          // in a clip: the frame it belongs to, 0 for every frame
    QString state;          // in a button: the look it is
    const Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    QPointF map(double x, double y) const { return origin + QPointF(x * sx, y * sy); }
    QRectF mapRect(const QRectF &r) const { return QRectF(map(r.x(), r.y()), QSizeF(r.width() * sx, r.height() * sy)); }
    double number(const char *key) const { return body.value(QLatin1String(key)).toDouble(); }
    QString name() const { return json.value("name"_L1).toString(); }
    bool holds(const Node *other) const
    {
        for (const Node *n = other; n; n = n->parent) {
            if (n == this)
                return true;
        }
        return false;
    }
    // The child of this node on the way to `other`.
    const Node *childTowards(const Node *other) const
    {
        for (const Node *n = other; n; n = n->parent) {
            if (n->parent == this)
                return n;
        }
        return nullptr;
    }
    QList<int> frames() const
    {
        QList<int> list;
        for (const auto &c : children) {
            if (c->frame > 0 && !list.contains(c->frame))
                list << c->frame;
        }
        return list;
    }
};

using Colours = QList<QColor>;

class Audit
{
public:
    explicit Audit(const QString &themePath) : m_themePath(themePath) { readTheme(); }

    void addDirectory(const QString &dir)
    {
        const QDir directory(dir);
        for (const QString &name : directory.entryList({u"*.json"_s}, QDir::Files, QDir::Name))
            addFile(directory.filePath(name));
    }

    void addFile(const QString &path)
    {
        QFile file(path);
        const QJsonObject json = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                                                : QJsonObject();
        const QString symbol = json.value("symbol"_L1).toString();
        if (symbol.isEmpty()) {
            m_problems << path % u": not a symbol file"_s;
            return;
        }
        m_files << std::make_pair(symbol, path);
        m_symbols.insert(symbol, json);
    }

    void setTouchTargets(const QHash<QString, QStringList> &targets) { m_targets = targets; }
    void setFieldColours(const QHash<QString, QHash<QString, QList<QColor>>> &colours) { m_fieldColours = colours; }

    QStringList problems()
    {
        for (const auto &[symbol, path] : std::as_const(m_files))
            check(symbol, path);
        return m_problems;
    }

private:
    void readTheme()
    {
        QFile file(m_themePath);
        const QJsonObject theme = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                                                 : QJsonObject();
        const QJsonObject colors = theme.value("colors"_L1).toObject();
        for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
            QColor c;
            if (parseHex(it.value().toString(), &c))
                m_colors.insert(it.key(), c);
        }
        const QJsonObject radii = theme.value("radii"_L1).toObject();
        for (auto it = radii.constBegin(); it != radii.constEnd(); ++it)
            m_radii.insert(it.key(), it.value().toDouble());
        const QJsonObject sizes = theme.value("typeSizes"_L1).toObject();
        for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it) {
            m_sizes.insert(it.key(), it.value().toInt());
            if (it.value().toInt() < MinTypeSize)
                m_problems << u"%1: typeSizes.%2: %3 is below %4"_s.arg(m_themePath, it.key())
                                  .arg(it.value().toInt()).arg(MinTypeSize);
        }
        m_screen = m_colors.value(u"background"_s);
        if (!m_screen.isValid() || m_screen.alpha() != 255)
            m_problems << m_themePath % u": colors.background: missing or not opaque"_s;
    }

    QColor colour(const QJsonValue &value) const
    {
        QColor c;
        if (parseHex(value.toString(), &c))
            return c;
        return m_colors.value(value.toString());
    }

    // --- the tree -----------------------------------------------------------

    std::unique_ptr<Node> build(const QJsonObject &json, const Node *parent, const QString &entry,
                                const QString &owner, const QString &local, int depth)
    {
        auto node = std::make_unique<Node>();
        node->json = json;
        node->body = json;
        node->entry = entry;
        node->owner = owner;
        node->local = local;
        node->symbol = owner;
        node->parent = parent;
        node->kind = parent ? json.value("kind"_L1).toString() : json.value("type"_L1).toString();
        if (node->kind == "symbol"_L1) {
            node->symbol = json.value("ref"_L1).toString();
            node->body = m_symbols.value(node->symbol);
            node->kind = node->body.value("type"_L1).toString();
        }
        const double x = parent ? json.value("x"_L1).toDouble() : 0;
        const double y = parent ? json.value("y"_L1).toDouble() : 0;
        const double scale = json.value("scale"_L1).toDouble(1);
        node->origin = parent ? parent->map(x, y) : QPointF();
        node->sx = (parent ? parent->sx : 1) * json.value("scaleX"_L1).toDouble(scale);
        node->sy = (parent ? parent->sy : 1) * json.value("scaleY"_L1).toDouble(scale);
        node->alpha = json.value("alpha"_L1).toDouble(1);
        node->hidden = json.value("visible"_L1) == QJsonValue(false);
        if (depth >= MaxDepth)
            return node;

        auto add = [&](const QJsonArray &list, const QString &prefix, int frame) {
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QJsonObject child = list.at(i).toObject();
                const QString name = child.value("name"_L1).toString();
                const QString segment = prefix % (name.isEmpty() ? u"children[%1]"_s.arg(i) : name);
                const QString inside = node->symbol == owner ? local : QString();
                auto built = build(child, node.get(), join(entry, segment), node->symbol, join(inside, segment), depth + 1);
                built->frame = frame;
                node->children.push_back(std::move(built));
            }
        };
        if (node->kind == "sprite"_L1 || node->kind == "clip"_L1)
            add(node->body.value("children"_L1).toArray(), QString(), 0);
        if (node->kind == "clip"_L1) {
            const QJsonArray frames = node->body.value("frames"_L1).toArray();
            for (qsizetype k = 0; k < frames.size(); ++k)
                add(frames.at(k).toObject().value("children"_L1).toArray(), u"frames[%1]."_s.arg(k + 1), int(k + 1));
        }
        if (node->kind == "button"_L1) {
            const QJsonObject states = node->body.value("states"_L1).toObject();
            for (const QString &state : {u"up"_s, u"over"_s, u"down"_s, u"disabled"_s}) {
                if (!states.contains(state))
                    continue;
                const QString segment = u"states."_s % state;
                const QString inside = node->symbol == owner ? local : QString();
                auto look = build(states.value(state).toObject(), node.get(), join(entry, segment), node->symbol,
                                  join(inside, segment), depth + 1);
                look->state = state;
                node->children.push_back(std::move(look));
            }
        }
        return node;
    }

    static QString join(const QString &path, const QString &segment)
    {
        return path.isEmpty() ? segment : path % u'.' % segment;
    }

    template<class F>
    static void walk(const Node &node, F &&visit)
    {
        visit(node);
        for (const auto &child : node.children)
            walk(*child, visit);
    }

    // --- geometry -------------------------------------------------------------

    QPainterPath fillArea(const Node &node) const
    {
        QPainterPath path;
        if (node.kind == "rect"_L1) {
            const double w = node.number("width");
            const double h = node.number("height");
            const QJsonValue r = node.body.value("radius"_L1);
            const double radius = std::min(r.isString() ? m_radii.value(r.toString()) : r.toDouble(), std::min(w, h) / 2);
            path.addRoundedRect(node.mapRect(QRectF(0, 0, w, h)), radius * node.sx, radius * node.sy);
        } else if (node.kind == "circle"_L1) {
            const double r = node.number("radius");
            path.addEllipse(node.origin, r * node.sx, r * node.sy);
        }
        return path;
    }

    // What the node draws on its own, placed on the symbol.
    QRectF ownBounds(const Node &node) const
    {
        if (node.kind == "rect"_L1 || node.kind == "circle"_L1)
            return fillArea(node).boundingRect();
        if (node.kind == "text"_L1 || node.kind == "icon"_L1)
            return node.mapRect(QRectF(0, 0, node.number("width"), node.number("height")));
        if (node.kind == "line"_L1) {
            // Zero-sized rectangles do not unite, so the corners are kept apart.
            QPointF low(1e9, 1e9);
            QPointF high(-1e9, -1e9);
            for (const QJsonValue &point : node.body.value("points"_L1).toArray()) {
                const QPointF p = node.map(point[0].toDouble(), point[1].toDouble());
                low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
                high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
            }
            const double half = node.number("width") / 2;
            return QRectF(low, high).adjusted(-half * node.sx, -half * node.sy, half * node.sx, half * node.sy);
        }
        return {};
    }

    // The drawing of a node with its shown subtree: clips on `frame`
    // (their first one below the top), buttons in their up look.
    QRectF bounds(const Node &node, int frame = 1) const
    {
        QRectF box = ownBounds(node);
        for (const auto &child : node.children) {
            if (child->hidden || (child->frame > 0 && child->frame != frame) || (!child->state.isEmpty() && child->state != "up"_L1))
                continue;
            const QRectF part = bounds(*child);
            if (!part.isEmpty())
                box = box.isEmpty() ? part : box.united(part);
        }
        return box;
    }

    QRectF touchArea(const Node &node) const
    {
        const QJsonArray area = node.body.value("hitArea"_L1).toArray();
        if (area.size() == 4)
            return node.mapRect(QRectF(area[0].toDouble(), area[1].toDouble(), area[2].toDouble(), area[3].toDouble()));
        if (node.kind == "button"_L1) {
            if (node.body.contains("width"_L1) && node.body.contains("height"_L1))
                return node.mapRect(QRectF(0, 0, node.number("width"), node.number("height")));
            return bounds(node);
        }
        // The smallest frame decides.
        QList<int> frames = node.frames();
        if (frames.isEmpty())
            frames << 1;
        QRectF smallest;
        for (int f : std::as_const(frames)) {
            const QRectF box = bounds(node, f);
            if (smallest.isNull() || box.width() * box.height() < smallest.width() * smallest.height())
                smallest = box;
        }
        return smallest;
    }

    // --- backdrops ------------------------------------------------------------

    struct Paint
    {
        const Node *target;
        QPointF at;
        QStringList why;
        bool reached = false;
    };

    Colours paintList(const std::vector<const Node *> &nodes, Colours below, Paint &p, double alpha) const
    {
        for (const Node *n : nodes) {
            below = paint(*n, below, p, alpha);
            if (p.reached)
                break;
        }
        return below;
    }

    static void unite(Colours &into, const Colours &more)
    {
        for (const QColor &c : more)
            addColour(into, c);
    }

    // The colours at p.at once `node` is drawn over `below`, up to the text
    // when it lies inside.
    Colours paint(const Node &node, const Colours &below, Paint &p, double alpha) const
    {
        if (&node == p.target) {
            p.reached = true;
            return below;
        }
        const bool holds = node.holds(p.target);
        if (node.hidden && !holds) {
            // The code may show it: under the text with and without it.
            Colours result = below;
            Paint probe = p;
            unite(result, drawn(node, below, probe, alpha * node.alpha));
            p.why = probe.why;
            return result;
        }
        return drawn(node, below, p, alpha * node.alpha);
    }

    Colours drawn(const Node &node, const Colours &below, Paint &p, double alpha) const
    {
        if (node.kind == "rect"_L1 || node.kind == "circle"_L1) {
            if (node.name() == "mc_Mask"_L1 || !node.body.contains("fill"_L1) || !fillArea(node).contains(p.at))
                return below;
            QColor fill = colour(node.body.value("fill"_L1));
            fill.setAlphaF(float(fill.alphaF() * alpha));
            Colours result;
            for (const QColor &c : below)
                addColour(result, over(fill, c));
            return result;
        }
        if (node.kind == "icon"_L1) {
            if (ownBounds(node).contains(p.at) && !p.why.contains(node.entry))
                p.why << node.entry;
            return below;
        }
        if (node.kind != "sprite"_L1 && node.kind != "clip"_L1 && node.kind != "button"_L1)
            return below;

        const Node *way = node.childTowards(p.target);
        if (!way && node.parent && !node.name().isEmpty())
            return below;
        auto members = [&](auto keep) {
            std::vector<const Node *> list;
            for (const auto &c : node.children) {
                if (keep(*c))
                    list.push_back(c.get());
            }
            return list;
        };
        Colours result;
        if (node.kind == "button"_L1) {
            for (const auto &look : node.children) {
                if (way && look.get() != way)
                    continue;
                unite(result, paint(*look, below, p, alpha));
                if (p.reached)
                    return result;
            }
            return result;
        }
        const auto common = members([](const Node &c) { return c.frame == 0; });
        QList<int> frames = node.frames();
        if (way && way->frame > 0)
            frames = {way->frame};
        if (frames.isEmpty())
            return paintList(common, below, p, alpha);
        for (int f : std::as_const(frames)) {
            Colours layer = paintList(members([f](const Node &c) { return c.frame == f; }), below, p, alpha);
            if (p.reached)
                return layer;
            if (!way)
                layer = paintList(common, layer, p, alpha);
            unite(result, layer);
        }
        if (way)
            return paintList(common, result, p, alpha);
        return result;
    }

    // Points along the middle of the text's ink.
    QList<QPointF> inkPoints(const Node &text) const
    {
        const double w = text.number("width");
        const double h = text.number("height");
        const QString shown = text.body.value("text"_L1).toString();
        const int size = sizeOf(text);
        double ink = w - 4;
        if (!shown.isEmpty()) {
            double estimate = 0;
            for (const QChar ch : shown)
                estimate += ch.unicode() >= 0x2E80 ? size : 0.6 * size;
            ink = std::min(ink, estimate);
        }
        const QString align = text.body.value("align"_L1).toString();
        const double left = align == "center"_L1 ? (w - ink) / 2 : align == "right"_L1 ? w - 2 - ink : 2;
        QList<QPointF> points;
        for (double f : {0.1, 0.5, 0.9})
            points << text.map(left + f * ink, h / 2);
        return points;
    }

    int sizeOf(const Node &text) const
    {
        const QJsonValue size = text.body.value("size"_L1);
        return size.isString() ? m_sizes.value(size.toString()) : size.toInt();
    }

    bool inControl(const Node &node, const QSet<const Node *> &controls) const
    {
        for (const Node *n = &node; n; n = n->parent) {
            if (controls.contains(n))
                return true;
        }
        return false;
    }

    // --- the checks -----------------------------------------------------------

    void check(const QString &symbol, const QString &path)
    {
        const std::unique_ptr<Node> root = build(m_symbols.value(symbol), nullptr, QString(), symbol, QString(), 0);
        auto problem = [&](const Node &node, const QString &text) {
            m_problems << u"%1: %2: %3"_s.arg(path, node.entry.isEmpty() ? symbol : node.entry, text);
        };

        // Controls, and the listed parts that must exist.
        QSet<const Node *> controls;
        walk(*root, [&](const Node &node) {
            const bool instance = node.symbol != node.owner;
            if (node.kind == "button"_L1 || m_targets.value(node.owner).contains(node.local)
                || (instance && m_targets.value(node.symbol).contains(QString())))
                controls.insert(&node);
        });
        auto inFile = [&](const QString &kind, const QString &entry) {
            bool found = false;
            walk(*root, [&](const Node &node) {
                found = found || (node.owner == symbol && node.local == entry && (kind.isEmpty() || node.kind == kind));
            });
            return found;
        };
        for (const QString &entry : m_targets.value(symbol)) {
            if (!inFile(QString(), entry))
                m_problems << u"%1: %2: listed as a touch target but not in the symbol"_s.arg(path, entry.isEmpty() ? symbol : entry);
        }
        const QHash<QString, QList<QColor>> extra = m_fieldColours.value(symbol);
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) {
            if (!inFile(u"text"_s, it.key()))
                m_problems << u"%1: %2: has colours of its own but is not in the symbol"_s.arg(path, it.key());
        }

        walk(*root, [&](const Node &node) {
            if (node.kind == "text"_L1)
                checkText(node, *root, controls, problem);
        });
        // Touch areas: big enough, and clear of the other controls of their container.
        QList<const Node *> ordered;
        walk(*root, [&](const Node &node) {
            if (controls.contains(&node))
                ordered << &node;
        });
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            const Node &a = *ordered.at(i);
            const QRectF area = touchArea(a);
            if (area.width() < MinTouch || area.height() < MinTouch)
                problem(a, u"touch area %1 x %2 is below %3 x %3"_s.arg(rounded(area.width()), rounded(area.height()))
                               .arg(MinTouch));
            for (qsizetype j = 0; j < i; ++j) {
                const Node &b = *ordered.at(j);
                if (b.parent != a.parent || (a.frame && b.frame && a.frame != b.frame))
                    continue;
                const QRectF both = area.intersected(touchArea(b));
                if (both.width() > 0 && both.height() > 0)
                    problem(a, u"touch area overlaps that of %1"_s.arg(b.entry.isEmpty() ? symbol : b.entry));
            }
        }
    }

    template<class Report>
    void checkText(const Node &text, const Node &root, const QSet<const Node *> &controls, Report problem) const
    {
        const QJsonValue sizeValue = text.body.value("size"_L1);
        const int size = sizeOf(text);
        if (sizeValue.isDouble() && size < MinTypeSize)
            problem(text, u"type size %1 is below %2"_s.arg(size).arg(MinTypeSize));

        Colours inks{colour(text.body.value("color"_L1))};
        for (const QColor &c : m_fieldColours.value(text.owner).value(text.local))
            addColour(inks, c);

        Colours backdrops;
        QStringList why;
        for (const QPointF &at : inkPoints(text)) {
            Paint p{&text, at, {}};
            unite(backdrops, paint(root, {m_screen}, p, 1));
            for (const QString &w : std::as_const(p.why)) {
                if (!why.contains(w))
                    why << w;
            }
        }
        if (!why.isEmpty()) {
            problem(text, u"cannot decide the backdrop: icon %1 lies under the text"_s.arg(why.join(u", "_s)));
            return;
        }
        if (backdrops.size() > MaxBackdrops) {
            problem(text, u"cannot decide the backdrop: %1 possible backdrops"_s.arg(backdrops.size()));
            return;
        }

        double alpha = 1;
        for (const Node *n = &text; n; n = n->parent)
            alpha *= n->alpha;
        const bool control = inControl(text, controls);
        // The pair furthest below what it needs.
        double margin = 1e9;
        QString line;
        for (QColor ink : std::as_const(inks)) {
            const bool white = ink.red() == 255 && ink.green() == 255 && ink.blue() == 255;
            const double need = size >= LargeTypeSize && !(control && white) ? LargeTextContrast : TextContrast;
            ink.setAlphaF(float(ink.alphaF() * alpha));
            for (const QColor &back : std::as_const(backdrops)) {
                const double ratio = contrast(over(ink, back), back);
                if (ratio < need && ratio / need < margin) {
                    margin = ratio / need;
                    line = u"text %1 on %2 has contrast %3, below %4"_s.arg(hex(ink), hex(back), rounded(ratio), rounded(need));
                }
            }
        }
        if (!line.isEmpty())
            problem(text, line);
    }

    QString m_themePath;
    QHash<QString, QColor> m_colors;
    QHash<QString, double> m_radii;
    QHash<QString, int> m_sizes;
    QColor m_screen;
    QHash<QString, QJsonObject> m_symbols;
    QList<std::pair<QString, QString>> m_files;
    QHash<QString, QStringList> m_targets;
    QHash<QString, QHash<QString, QList<QColor>>> m_fieldColours;
    QStringList m_problems;
};

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void builtInAssets();
    void faults_data();
    void faults();
    void smallTypeInTheme();
};

void tst_Accessibility::builtInAssets()
{
    Audit audit(u":/assets/theme.json"_s);
    audit.addDirectory(u":/assets/symbols"_s);
    audit.setTouchTargets(touchTargets());
    audit.setFieldColours(fieldColours());
    const QStringList problems = audit.problems();
    for (const QString &line : problems)
        qWarning().noquote() << line;
    QVERIFY2(problems.isEmpty(), "the theme or symbols fail the checks listed above");
}

void tst_Accessibility::faults_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("sound symbol") << u"sound"_s << QStringList{};
    QTest::newRow("small type") << u"small_type"_s
                                << QStringList{u"children[1]: type size 20 is below 24"_s};
    QTest::newRow("grey body text") << u"grey_text"_s
                                    << QStringList{u"txt_Note: text #949494 on #FFFFFF has contrast 3.03, below 4.5"_s};
    QTest::newRow("white on a button needs 4.5 at any size")
        << u"white_button"_s
        << QStringList{u"btn_Go.states.up.children[1]: text #FFFFFF on #2E8B57 has contrast 4.25, below 4.5"_s};
    QTest::newRow("translucent veil darkens the backdrop")
        << u"veil"_s << QStringList{u"txt_Name: text #333333 on #7F7F7F has contrast 3.16, below 4.5"_s};
    QTest::newRow("the worst frame under the text decides")
        << u"frames"_s << QStringList{u"mc_Option.txt_Option: text #2E3A35 on #5A5A5A has contrast 1.72, below 3"_s};
    QTest::newRow("text over an icon cannot be judged")
        << u"over_icon"_s << QStringList{u"txt_Name: cannot decide the backdrop: icon children[1] lies under the text"_s};
    QTest::newRow("small and overlapping touch areas")
        << u"touch"_s
        << QStringList{u"btn_Small: touch area 64 x 64 is below 80 x 80"_s,
                       u"btn_Near: touch area overlaps that of btn_Padded"_s};
    QTest::newRow("a listed tile takes touches")
        << u"tile"_s << QStringList{u"mc_Missing: listed as a touch target but not in the symbol"_s,
                                    u"fixture_Tile: touch area 140 x 70 is below 80 x 80"_s};
}

void tst_Accessibility::faults()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);
    const QString file = Fixtures + u"/symbols/"_s + fixture + u".json"_s;
    Audit audit(Fixtures + u"/theme.json"_s);
    audit.addFile(file);
    audit.setTouchTargets({{u"fixture_Tile"_s, {QString(), u"mc_Missing"_s}}});
    QStringList lines;
    for (const QString &line : expected)
        lines << file + u": "_s + line;
    QCOMPARE(audit.problems(), lines);
}

void tst_Accessibility::smallTypeInTheme()
{
    const QString theme = Fixtures + u"/theme_small_type.json"_s;
    Audit audit(theme);
    QCOMPARE(audit.problems(), QStringList{theme + u": typeSizes.caption: 20 is below 24"_s});
}

QUELVA_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
