// Both windows as assistive technology sees them: the accessibility tree from the
// window down, every focusable control in it and named, the fields' names told
// apart, the buttons named by their text, and the result labels with their
// names, descriptions and what they show.
#include "support/fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QSet>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {

void Walk(QAccessibleInterface* node, QList<QAccessibleInterface*>& all) {
    all << node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) Walk(child, all);
    }
}

QString Describe(QAccessibleInterface* node) {
    const QObject* o = node->object();
    if (!o) return "an item";
    const QObject* named = o;
    while (named->objectName().isEmpty() && named->parent()) named = named->parent();
    return QString("%1 of %2").arg(o->metaObject()->className(), named->objectName());
}

QString Shown(const ui::Label* label) { return Caption(label).replace(QChar(13), QChar(10)); }

}  // namespace

class AccessibilityTest : public WindowTest {
    Q_OBJECT

    // The window named by the row: the calculator after the plate, or the
    // worksheet after an analysis with welds.
    QWidget* Window(const QString& window) {
        if (window == "calculator") {
            EnterEach({"6", "1500", "6000", "2"});
            return calc.get();
        }
        return WorksheetAnalysedWithWelds(*calc);
    }

private slots:
    void noFocusableControlIsNameless_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("inputs");  // fields, lists, options and buttons
        // With the buttons of the bill of materials: 加入清单 and 材料清单, 加入清单.
        QTest::newRow("calculator") << QString("calculator") << 36;
        QTest::newRow("worksheet") << QString("worksheet") << 11;
    }
    void noFocusableControlIsNameless() {
        QFETCH(QString, window);
        QFETCH(int, inputs);
        QWidget* w = Window(window);
        QVERIFY(w);
        QVERIFY(boxes->seen.empty());
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(w);
        QVERIFY(root);
        QCOMPARE(root->text(QAccessible::Name), w->windowTitle());
        QList<QAccessibleInterface*> all;
        Walk(root, all);

        QSet<QObject*> reached;
        QSet<QString> inputNames;
        for (QAccessibleInterface* node : all) {
            reached << node->object();
            const QString name = node->text(QAccessible::Name);
            if (node->state().focusable) {
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(Describe(node) + " has no name"));
                // Qt falls back on the frame's title, which names the frame only.
                QObject* o = node->object();
                if (auto* frame = o ? qobject_cast<QGroupBox*>(o->parent()) : nullptr)
                    QVERIFY2(name != frame->title(), qPrintable(Describe(node) + " has only its frame's title"));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(node->object())) QCOMPARE(name, button->text());
            if (IsInput(node->object())) {
                // An editable list is announced by its line edit, its focus child:
                // Qt on Linux gives the list itself its text for a name.
                QAccessibleInterface* focus = node->focusChild() ? node->focusChild() : node;
                const QString announced = focus->text(QAccessible::Name);
                QVERIFY2(!inputNames.contains(announced), qPrintable(announced + " names two controls"));
                inputNames << announced;
            }
        }
        QCOMPARE(inputNames.size(), inputs);
        // The tree holds every control the user can reach.
        for (QWidget* child : w->findChildren<QWidget*>()) {
            if (child->window() == w && child->focusPolicy() != Qt::NoFocus)
                QVERIFY2(reached.contains(child), qPrintable(child->objectName() + " is not in the tree"));
        }
    }

    void resultLabels_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        const char* rows[][3] = {
            {"calculator", "LblXH", "类型"},     {"calculator", "LblGG", "规格"},
            {"calculator", "Lblnum", "数量"},    {"calculator", "LblDWeight", "单重"},
            {"calculator", "Lblzweight", "总重"}, {"calculator", "LblOther", "其他"},
            {"worksheet", "Label3", "单位重量"}, {"worksheet", "Label5", "全长重量"},
        };
        for (const auto& [window, label, name] : rows)
            QTest::addRow("%s", label) << QString(window) << QString(label) << QString::fromUtf8(name);
    }
    void resultLabels() {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QWidget* w = Window(window);
        QVERIFY(w);
        auto* l = w->findChild<ui::Label*>(label);
        QVERIFY(l);

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(l);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::StaticText);
        QCOMPARE(node->text(QAccessible::Name), name);
        const QString description = node->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty() && description != name, qPrintable(label + " is not described"));
        // The name does not hide what the label shows.
        QCOMPARE(node->text(QAccessible::Value), Shown(l));
        QAccessibleTextInterface* text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), Shown(l));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
