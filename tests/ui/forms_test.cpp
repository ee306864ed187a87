// Every declared form: registered under its own template id, its controls
// named by their ids, and laid out so that no text is cut, at the normal
// font and at twice its size (a screen at 200 %).

#include "ui/dialog_binder.h"
#include "ui/dialog_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

TEST(Forms, EachTemplateHasOneFormAndItsControlsAreNamedByTheirIds) {
    std::set<int> seen;
    ASSERT_FALSE(ui::dialogWindows().empty());
    for (const ui::DialogWindow& form : ui::dialogWindows()) {
        SCOPED_TRACE(form.name);
        EXPECT_TRUE(seen.insert(form.templateId).second) << "one form per template";
        std::unique_ptr<QWidget> window(form.build(nullptr));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), form.name);
        EXPECT_EQ(window->property("templateId").toInt(), form.templateId);
        int named = 0;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (ui::controlIdOf(w) != 0) ++named;
        EXPECT_GT(named, 0);
    }
}

TEST(Forms, NoTextIsCutAtTheNormalFontNorAtTwiceItsSize) {
    const QFont normal = QApplication::font();
    for (double scale : {1.0, 2.0}) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        for (const ui::DialogWindow& form : ui::dialogWindows()) {
            SCOPED_TRACE(std::string(form.name) + (scale > 1 ? " at 200 %" : " at 100 %"));
            std::unique_ptr<QWidget> window(form.build(nullptr));
            window->show();
            QTest::qWait(1);
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w))
                    continue;
                SCOPED_TRACE(w->objectName().toStdString());
                const QSize need = w->minimumSizeHint();
                EXPECT_GE(w->width(), need.width());
                EXPECT_GE(w->height(), need.height());
            }
            window->hide();
        }
    }
    QApplication::setFont(normal);
}

} // namespace
