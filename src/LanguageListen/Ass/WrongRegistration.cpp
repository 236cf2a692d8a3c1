/*
 * Sorts typed words into those new to the wrong-word book and those it already holds, and prepares
 * the upload for the latter. FunPlan makes the split, FunReplyFits checks a reply against the new
 * words, and FunUpData turns the changes into parallel result lists.
 */
#include "LanguageListen/Ass/WrongRegistration.h"

#include "LanguageListen/Ass/WordPicking.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
using V = Var_LanguageListen;
}

WrongRegistration::Plan WrongRegistration::FunPlan(const QString &text)
{
    Plan plan;
    // The wire's separators split words as a blank does.
    static const QRegularExpression separators(QStringLiteral("[ ,|]"));
    const int num = std::max(0, std::min<int>(V::LL_WrongExam_Num, V::LL_WrongExam_Words.size()));
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        if (plan.words.contains(part))
            continue;
        // The search runs on after a match, since several entries can share a phrase with
        // different target characters; each gets its own change.
        bool held = false;
        for (int i = 0; i < num; ++i) {
            if (V::LL_WrongExam_Words.at(i) != part)
                continue;
            held = true;
            plan.changes.append({V::LL_WrongExam_Id.value(i), V::LL_WrongExam_Sys.value(i), part});
        }
        if (!held)
            plan.words.append(part);
    }
    return plan;
}

bool WrongRegistration::FunReplyFits(const QStringList &words, const QList<QStringList> &replyWords,
                                     const QList<QList<int>> &readingNums)
{
    if (replyWords.size() != words.size() || readingNums.size() != words.size())
        return false;
    for (int w = 0; w < words.size(); ++w) {
        const QStringList &characters = replyWords.at(w);
        // Reply words must match in order and character by character, with a reading count of at
        // least 1 for each, so that word and character indexes mean the same in both lists.
        if (characters != WordPicking::FunCharacters(words.at(w)) || readingNums.at(w).size() != characters.size())
            return false;
        for (int count : readingNums.at(w)) {
            if (count < 1)
                return false;
        }
    }
    return true;
}

ListenUpData WrongRegistration::FunUpData(const QList<Change> &changes)
{
    ListenUpData data;
    data.type = 1;
    data.usertime = 0;
    data.examnum = int(changes.size());
    for (const Change &change : changes) {
        data.examid.append(change.id);
        data.examsys.append(change.sys);
        // Each change is sent as one attempt, wrong and not passed; the lists grow together so
        // that one index describes one entry.
        data.examdonum.append(1);
        data.examwrongnum.append(1);
        data.exampass.append(0);
        // One value per code point rather than per QChar: a phrase of three characters gives 2, 2,
        // 2, even if one is a surrogate pair.
        data.exampassresult.append(QList<int>(WordPicking::FunCharacters(change.words).size(), 2));
    }
    return data;
}
