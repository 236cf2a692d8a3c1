#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
struct zinnia_character_t;
struct zinnia_recognizer_t;

// Recognises one handwritten character with a Zinnia model, for the stand-in's
// recogniser address. The strokes come in the client's wire form: numbers
// joined by "a", strokes by "aa".
//
// The Chinese model reads a handwritten 1 as "丨" and a 2 as "乙", so a digit
// model, trained at construction from the digit templates below, adds its
// best digit after the Chinese model's better candidates, which stay as
// they were.
class HandwritingRecognizer
{
public:
    // QUELVA_HANDWRITING_MODEL, Debian's simplified Chinese model by default.
    static QString defaultModelPath();
    static constexpr int MaxCandidates = 10;

    // Opens the model and trains the digit model; when the model cannot be
    // opened, writes one warning and recognises nothing.
    explicit HandwritingRecognizer(const QString &modelPath = defaultModelPath());
    ~HandwritingRecognizer();
    HandwritingRecognizer(const HandwritingRecognizer &) = delete;
    HandwritingRecognizer &operator=(const HandwritingRecognizer &) = delete;

    bool isOpen() const { return m_recognizer != nullptr; }
    bool hasDigits() const { return m_digits != nullptr; }

    // Up to MaxCandidates characters, best first: the Chinese model's, then
    // the digit model's best digit when the Chinese model did not name it
    // (in place of the tenth); empty when nothing was written or no model
    // is open.
    QStringList recognize(const QString &strokeText) const;
    // The digit model's best digit; empty without the model or strokes.
    QString bestDigit(const QString &strokeText) const;

    // How a pupil writes the digit (0 to 9), stroke by stroke, in a box 60
    // wide and 100 high: one stroke, two for a 4 and a 5.
    static QList<QList<QPoint>> digitTemplate(int digit);

private:
    bool trainDigits();

    zinnia_recognizer_t *m_recognizer = nullptr;
    zinnia_recognizer_t *m_digits = nullptr;
    std::unique_ptr<QTemporaryDir> m_digitDir; // the trained model's file
};
