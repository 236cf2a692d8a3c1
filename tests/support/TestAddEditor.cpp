#include "support/TestAddEditor.h"

#include "Language/Face_Language_Add.h"
#include "Platform/SymbolLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The editor's screen, made of the shared step symbols over a form backdrop.
const char *const EditorSymbol = R"({
    "symbol": "test_AddEditor", "type": "sprite", "width": 640, "height": 1136,
    "children": [
        { "kind": "sprite", "name": "mc_Back", "children": [
            { "kind": "rect", "name": "mc_Mask", "width": 640, "height": 1136, "fill": "mask" },
            { "kind": "sprite", "name": "mc_Show" } ] },
        { "kind": "rect", "name": "mc_Back_Second", "y": 80, "width": 640, "height": 1056, "fill": "veil" },
        { "kind": "symbol", "ref": "language_Add_Step1", "name": "mc_Step1", "y": 40 },
        { "kind": "symbol", "ref": "language_Add_Step2", "name": "mc_Step2", "y": 0 }
    ]
})";

const QList<int> EditorTypes{0, 1, 3, 4, 5, 7, 9};

void loadSymbol()
{
    static bool loaded = false;
    if (loaded)
        return;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("test_AddEditor.json")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test editor's symbol");
    file.write(EditorSymbol);
    file.close();
    QString error;
    if (!SymbolLibrary::instance().loadFile(file.fileName(), &error))
        qFatal("test editor symbol: %s", qPrintable(error));
    loaded = true;
}

} // namespace

TestAddEditor::TestAddEditor()
    : TwoStepEditor(QStringLiteral("test_AddEditor"), QStringLiteral("添加测试"), nullptr)
{
}

QString TestAddEditor::FunCheckInput(const QString &typed) const
{
    return typed.isEmpty() ? QStringLiteral("不能为空") : QString();
}

void TestAddEditor::FunSearchWords(const QString &typed)
{
    searched << typed;
    FunShowStep2();
}

void TestAddEditor::FunShowList()
{
    int_HasShow_List = 1;
    num_ListShow_Height = listHeight;
    FunStartListMove();
}

void TestAddEditor::FunRemoveList()
{
    int_HasShow_List = 0;
    ++listsRemoved;
}

void TestAddEditor::FunAddWords()
{
    ++confirms;
    obj_AddExam->clearRows();
    for (const Row &row : std::as_const(rows))
        obj_AddExam->addRow(row.word, row.ciyu, row.pinyin, row.options);
    FunHandOver();
}

TestAddEditors::TestAddEditors()
{
    loadSymbol();
    for (int type : EditorTypes) {
        m_saved[type] = Face_Language_Add::FunEditorFactory(type);
        Face_Language_Add::FunRegisterEditor(type, [] { return new TestAddEditor; });
    }
}

TestAddEditors::~TestAddEditors()
{
    for (const auto &[type, factory] : m_saved)
        Face_Language_Add::FunRegisterEditor(type, factory);
}
