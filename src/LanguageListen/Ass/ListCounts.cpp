/*
 * Runs the shared counting rule over a dictation record or the wrong-word book in memory, in both
 * modes, so the two sources yield comparable numbers.
 */
#include "LanguageListen/Ass/ListCounts.h"

#include "LanguageListen/Ass/Ass_Listen_SituationData.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {

ListCounts count(int num, const QStringList &word, const QStringList &words, const QList<int> &pass)
{
    using Rule = Ass_Listen_SituationData;
    ListCounts counts;
    // The literal 1 and 2 are the rule's modes; both are computed whatever mode is current, which
    // lets callers switch pairs without recounting.
    counts.wordPass = Rule::FunAssPass(1, num, word, words, pass);
    counts.wordTotal = Rule::FunAssTotal(1, num, word, words);
    counts.wordsPass = Rule::FunAssPass(2, num, word, words, pass);
    counts.wordsTotal = Rule::FunAssTotal(2, num, word, words);
    return counts;
}

} // namespace

ListCounts ListCounts::of(const DictationListRecord &record)
{
    return count(record.examnum, record.examword, record.examwords, record.exampass);
}

ListCounts ListCounts::ofWrongBook()
{
    using V = Var_LanguageListen;
    return count(V::LL_WrongExam_Num, V::LL_WrongExam_Word, V::LL_WrongExam_Words, V::LL_WrongExam_Pass);
}
