#include "Language/Face/DrillView.h"

#include "Language/Face/ReportCard.h"
#include "Platform/MovieClip.h"
#include "Public/Face/FaceEvent.h"

#include <algorithm>

DrillView::DrillView(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

QStringList DrillView::FunCharacters(const QString &word)
{
    QStringList characters;
    for (char32_t code : word.toUcs4())
        characters.append(QString::fromUcs4(&code, 1));
    return characters;
}

void DrillView::showCountdown(int seconds)
{
    const int shown = std::clamp(seconds, 0, 99);
    if (auto *tens = part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second1")))
        tens->gotoAndStop(shown / 10 + 1);
    if (auto *units = part<MovieClip>(QStringLiteral("mc_Information.mc_Time.mc_Second2")))
        units->gotoAndStop(shown % 10 + 1);
}

void DrillView::hostReportCard(ReportCard *card, std::function<void()> onExit)
{
    card->addEventListener(FaceEvent::FunUpData, [this, card](Event &) {
        if (m_handedUp)
            return;
        m_handedUp = true;
        obj_AnswerResult = card->obj_AnswerResult;
        dispatchEvent(FaceEvent::FunUpData);
    }, this);
    card->addEventListener(FaceEvent::FunExit, [onExit = std::move(onExit)](Event &) {
        if (onExit)
            onExit();
    }, this);
    addChild(card);
}
