#pragma once

#include "Language/Face/TwoStepEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// A two-step item editor over the shared step symbols whose search answers
// at once with a list `listHeight` high and whose confirm hands over the
// rows in `rows`.
class TestAddEditor : public TwoStepEditor
{
    Q_OBJECT
public:
    struct Row
    {
        QString word;
        QString ciyu;
        QString pinyin;
        QStringList options;
    };

    TestAddEditor();

    static inline QList<Row> rows;
    double listHeight = 100;
    QStringList searched;
    int listsRemoved = 0;
    int confirms = 0;

    using TwoStepEditor::FunSetConfirm;
    using TwoStepEditor::FunStartListMove;

protected:
    // An empty text is refused with "不能为空".
    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;
};

// Stands TestAddEditor in for every exercise type that has an editor while it
// lives (its symbol loaded once); the host's own entries come back afterwards.
class TestAddEditors
{
public:
    TestAddEditors();
    ~TestAddEditors();
    TestAddEditors(const TestAddEditors &) = delete;
    TestAddEditors &operator=(const TestAddEditors &) = delete;

    // The host's own factories, by type.
    const std::map<int, std::function<AddExamEditor *()>> &saved() const { return m_saved; }

private:
    std::map<int, std::function<AddExamEditor *()>> m_saved;
};
