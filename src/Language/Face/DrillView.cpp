#include "Language/Face/DrillView.h"

#include "Language/Face/ReportCard.h"
#include "Public/Face/FaceEvent.h"

DrillView::DrillView(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void DrillView::listenToCard(ReportCard *card, std::function<void()> onExit)
{
    card->addEventListener(FaceEvent::FunUpData, [this, card](Event &) {
        if (m_handedUp)
            return;
        m_handedUp = true;
        obj_AnswerResult = card->obj_AnswerResult;
        dispatchEvent(FaceEvent::FunUpData);
    }, this);
    card->addEventListener(FaceEvent::FunExit, [onExit = std::move(onExit)](Event &) { onExit(); }, this);
}
