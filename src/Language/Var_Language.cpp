/*
 * Holds the current exercise set in static lists shared by the whole program, and maps exercise
 * type numbers to drills and titles. FunFillExam writes the set from the reply's elements; the
 * remaining functions only translate numbers and touch none of that state. A type number without a
 * drill gives Drill::None or an empty title.
 */
#include "Language/Var_Language.h"

#include "Public/Var/PutAt.h"

int Var_Language::L_DoType = 0;
int Var_Language::L_ShiCi_DoType = 0;
int Var_Language::L_TongYin_DoType = 0;
int Var_Language::L_CiYu_DoType = 0;
int Var_Language::L_AddType = 0;

int Var_Language::L_Exam_Num = 0;
QStringList Var_Language::L_Exam_Id;
QStringList Var_Language::L_Exam_Word;
QStringList Var_Language::L_Exam_Words;
QStringList Var_Language::L_Exam_Pinyin;
QStringList Var_Language::L_Exam_Sys;
QStringList Var_Language::L_Exam_Pass;
QList<QStringList> Var_Language::L_Exam_Options;
QList<int> Var_Language::L_Exam_Options_Num;

namespace {

QString field(const QDomElement &item, const char *name)
{
    // A missing child reads as an empty text, the same as an empty one.
    return item.firstChildElement(QLatin1String(name)).text();
}

} // namespace

void Var_Language::FunFillExam(const QList<QDomElement> &items, int doType, int shiCiDoType)
{
    L_DoType = doType;
    // The poem mode is stored for type 2 only; filling another type leaves the previous mode in
    // place.
    if (doType == 2)
        L_ShiCi_DoType = shiCiDoType;

    // Index i means the same item in every list. The lists are not cleared first, so take the
    // number of items from L_Exam_Num.
    L_Exam_Num = int(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QDomElement &item = items.at(i);
        putAt(L_Exam_Id, i, field(item, "topicid"));
        putAt(L_Exam_Word, i, field(item, "word"));
        putAt(L_Exam_Words, i, field(item, "ciyu"));
        putAt(L_Exam_Pinyin, i, field(item, "pinyin"));
        putAt(L_Exam_Sys, i, field(item, "sys"));
        putAt(L_Exam_Pass, i, field(item, "selpass"));

        // An empty option leaves no gap: the next one moves up.
        QStringList options;
        for (const char *name : {"option1", "option2", "option3"}) {
            const QString option = field(item, name);
            // With option1 "a", option2 empty and option3 "c" the list is "a", "c" and the count
            // 2, so an option's index need not match its element's number.
            if (!option.isEmpty())
                options.append(option);
        }
        // Stored even when it is 0, so an item without options does not keep the count of an
        // earlier fill.
        putAt(L_Exam_Options_Num, i, int(options.size()));
        putAt(L_Exam_Options, i, options);
    }
}

Var_Language::Drill Var_Language::FunDrill(int doType, int shiCiDoType)
{
    // Types 7 and 9 share one drill, and 6 and 8 have none. FunDrillTitle repeats these cases, so
    // a new type has to be added to both.
    switch (doType) {
    case 0:
        return Drill::TongYin;
    case 1:
        return Drill::DuoYin;
    case 2:
        return FunShiCiDrill(shiCiDoType);
    case 3:
        return Drill::ChengYu;
    case 4:
        return Drill::FanYi;
    case 5:
        return Drill::JinYi;
    case 7:
    case 9:
        return Drill::CiYu;
    default:
        return Drill::None;
    }
}

bool Var_Language::FunHasDrill(int doType)
{
    // Every poem mode opens some drill, so any mode will do here.
    return FunDrill(doType, 1) != Drill::None;
}

Var_Language::Drill Var_Language::FunShiCiDrill(int shiCiDoType)
{
    // Every mode but 1 goes to the writing drill, so modes 2 and 3 share it, and so does a number
    // FunShiCiName has no name for.
    return shiCiDoType == 1 ? Drill::ShiCiRecitei : Drill::ShiCiWrite;
}

QString Var_Language::FunDrillTitle(int doType)
{
    switch (doType) {
    case 0:
        return QStringLiteral("同音字练习");
    case 1:
        return QStringLiteral("多音字练习");
    case 2:
        return QStringLiteral("诗词练习");
    case 3:
        return QStringLiteral("成语练习");
    case 4:
        return QStringLiteral("反义词练习");
    case 5:
        return QStringLiteral("近义词练习");
    case 7:
    case 9:
        return QStringLiteral("词语练习");
    default:
        return {};
    }
}

bool Var_Language::FunHasCustomItems(int doType)
{
    // Poems are the one type that has a drill but takes no custom items; a type without a drill
    // has none either.
    return doType != 2 && FunHasDrill(doType);
}

QString Var_Language::FunShiCiName(int shiCiDoType)
{
    switch (shiCiDoType) {
    case 1:
        return QStringLiteral("背诵");
    case 2:
        return QStringLiteral("知识点");
    case 3:
        return QStringLiteral("默写");
    default:
        return {};
    }
}
