#pragma once

#include "Language/AnswerResultRecord.h"
#include "Public/Face/SymbolScreen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ReportCard;

// The face every Chinese drill shows the drill runner. Built without
// arguments; FunShow() builds the drill's screen from Var_Language, takes the
// back key and starts the run; FunRemove() takes the screen away again.
// "FunUpData": the report card handed up a result, now in obj_AnswerResult.
// "FunExit": the drill is done or was left.
class DrillView : public SymbolScreen
{
    Q_OBJECT
public:
    explicit DrillView(DisplayObject *parent = nullptr);

    virtual void FunShow() = 0;
    virtual void FunRemove() = 0;

    // The characters of a word, one text each.
    static QStringList FunCharacters(const QString &word);

    // The record of the report card, held by reference: the card built it.
    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;

protected:
    // The countdown's tens and units digit clips
    // ("mc_Information.mc_Time.mc_Second1" and "mc_Second2") show the
    // seconds, 0 to 99.
    void showCountdown(int seconds);
    // Adds the report card as the drill's own child, over its screen. The
    // card's record goes up as the drill's "FunUpData", once per drill: a
    // run uploads at most one result. Its "FunExit" runs onExit.
    void hostReportCard(ReportCard *card, std::function<void()> onExit);

private:
    bool m_handedUp = false;
};
