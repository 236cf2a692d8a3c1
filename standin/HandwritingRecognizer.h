#pragma once

#include <QString>
#include <QStringList>

struct zinnia_recognizer_t;

// Recognises one handwritten character with a Zinnia model, for the stand-in's
// recogniser address. The strokes come in the client's wire form: numbers
// joined by "a", strokes by "aa".
class HandwritingRecognizer
{
public:
    // QUELVA_HANDWRITING_MODEL, Debian's simplified Chinese model by default.
    static QString defaultModelPath();
    static constexpr int MaxCandidates = 10;

    // Opens the model; when it cannot, writes one warning and recognises nothing.
    explicit HandwritingRecognizer(const QString &modelPath = defaultModelPath());
    ~HandwritingRecognizer();
    HandwritingRecognizer(const HandwritingRecognizer &) = delete;
    HandwritingRecognizer &operator=(const HandwritingRecognizer &) = delete;

    bool isOpen() const { return m_recognizer != nullptr; }

    // Up to MaxCandidates characters, best first; empty when nothing was
    // written or no model is open.
    QStringList recognize(const QString &strokeText) const;

private:
    zinnia_recognizer_t *m_recognizer = nullptr;
};
