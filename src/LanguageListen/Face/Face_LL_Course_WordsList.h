#pragma once

#include "LanguageListen/Face/WordsListScreen.h"

// The lesson word list ("ll_Course_WordsList"): the words of lesson
// LL_ShowCourse of unit LL_ShowUnit, and below them the words the pupil's
// class added to the lesson. A class word taken becomes a tile in state
// TakenClassWord; the taken words are stored as items of the lesson before
// every departure.
class Face_LL_Course_WordsList : public WordsListScreen
{
    Q_OBJECT
public:
    explicit Face_LL_Course_WordsList(DisplayObject *parent = nullptr);

    // The class list, in the order it is offered.
    int int_ClassExam_Num = 0;
    QList<int> arr_ClassExam_Id;
    QStringList arr_ClassExam_Word;
    QStringList arr_ClassExam_Words;
    QStringList arr_ClassExam_Pinyin;
    QStringList arr_ClassExam_Pinyin_Other;
    QList<QPointer<MovieClip>> arr_ClassExam_Movie;

    DisplayObject *classSection() const;
    SimpleButton *addAllButton() const;
    MovieClip *classTips() const;

protected:
    QString FunSymbolName() const override;
    QString FunStudyPath() const override;
    std::shared_ptr<DictationListRecord> FunRecord() const override;
    QString FunTitle() const override;
    QString FunExplanation() const override;
    void FunSendDeletion(const DeleteWordsData &data) override;
    double FunLayoutBelow(double studyHeight) override;
    void FunAssClassData() override;
    void FunAssRemoveClassWords(int index) override;
    void FunAddClassWords(int type, Callback next) override;

private:
    // Places the class tiles; gives the section's height.
    double FunShowClassWords();
    void FunShowClassWordsText(int index);
    void ClassWordsMovieBtn(int index);
    void FunAssAddClassWords(int index);
    void AddAllWordsBtn();
    void FunAppendClassWord(int id, const QString &word, const QString &words, const QString &pinyin,
                            const QString &pinyinOther);
    void FunRebuild(int grow);
    // Whether a study tile or an offered class word already stands for that word.
    bool FunOffered(const QString &word, const QString &words) const;

    bool m_wired = false;
};
