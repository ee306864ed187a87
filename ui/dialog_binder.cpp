#include "ui/dialog_binder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

namespace ui {
namespace {

using platform::ItemAspect;

std::string text(const QString& s) {
    return s.toStdString();
}

QString qtext(const std::string& s) {
    return QString::fromStdString(s);
}

// The picture of a button icon of the original resources, drawn as a file
// of the program folder's pictures.
QString iconFile(int iconId) {
    switch (iconId) {
    case 160: return "pictures/ok.bmp";
    case 161: return "pictures/cancel.bmp";
    case 162: return "pictures/help.bmp";
    default: return {};
    }
}

struct Applying {
    explicit Applying(int& n) : n(n) { ++n; }
    ~Applying() { --n; }
    int& n;
};

} // namespace

int controlIdOf(const QObject* widget) {
    if (!widget) return 0;
    bool isNumber = false;
    const int id = widget->property(controlIdProperty).toInt(&isNumber);
    return isNumber ? id : 0;
}

void setControlId(QObject* widget, int id) {
    widget->setProperty(controlIdProperty, id);
}

void BoundDialog::reject() {
    if (!engine) {
        QDialog::reject();
    } else if (!engine->IsEnded()) {
        engine->PressButton(platform::IDCANCEL); // the engine's EndDialog closes the window
    } else {
        finish(engine->GetResult());
    }
}

DialogBinder::DialogBinder(platform::Dialog& dialog, QWidget* window) : dialog_(dialog), window_(window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const int id = controlIdOf(w);
        if (id != 0 && !controls_.count(id)) controls_[id] = w;
    }
    if (auto* bound = qobject_cast<BoundDialog*>(window)) bound->engine = &dialog;
    onEnd = [this](int result) {
        if (auto* bound = qobject_cast<BoundDialog*>(window_.data()))
            bound->finish(result);
        else if (auto* d = qobject_cast<QDialog*>(window_.data()))
            d->done(result);
    };

    // Radio buttons of one parent with consecutive ids form a group, as the
    // radio buttons of a template between two group marks do.
    std::map<QWidget*, std::vector<int>> radiosOf;
    for (const auto& [id, w] : controls_)
        if (auto* r = qobject_cast<QRadioButton*>(w.data()); r && r->autoExclusive())
            radiosOf[r->parentWidget()].push_back(id);
    for (auto& [parent, ids] : radiosOf) {
        std::sort(ids.begin(), ids.end());
        std::size_t begin = 0;
        for (std::size_t i = 1; i <= ids.size(); ++i)
            if (i == ids.size() || ids[i] != ids[i - 1] + 1) {
                if (i - begin > 1) dialog.AddRadioGroup(ids[begin], ids[i - 1]);
                begin = i;
            }
    }

    for (const auto& [id, w] : controls_) {
        connectWidget(id, w);
        if (auto* button = qobject_cast<QAbstractButton*>(w.data())) {
            const QVariant icon = button->property("iconId");
            if (icon.isValid()) {
                const QString file = iconFile(icon.toInt());
                if (!file.isEmpty()) button->setIcon(QIcon(file));
            }
        }
    }

    dialog.onItemChange = [this](int id, ItemAspect aspect) { show(id, aspect); };
    dialog.onCaption = [this](const std::string& caption) {
        if (window_) window_->setWindowTitle(qtext(caption));
    };
    dialog.onEndDialog = [this](int result) {
        if (onEnd) onEnd(result);
    };
    connect(qApp, &QApplication::focusChanged, this, &DialogBinder::focusChanged);
}

DialogBinder::~DialogBinder() {
    dialog_.onItemChange = nullptr;
    dialog_.onCaption = nullptr;
    dialog_.onEndDialog = nullptr;
    if (auto* bound = qobject_cast<BoundDialog*>(window_.data())) bound->engine = nullptr;
}

QWidget* DialogBinder::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.data();
}

int DialogBinder::idOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != window_; w = w->parentWidget())
        if (const int id = controlIdOf(w); id != 0 && controls_.count(id)) return id;
    return 0;
}

void DialogBinder::seed() {
    for (const auto& [id, w] : controls_) {
        if (!w) continue;
        dialog_.SeedItemState(id, w->isEnabled(), !w->isHidden());
        if (auto* line = qobject_cast<QLineEdit*>(w.data())) {
            dialog_.SeedItemText(id, text(line->text()));
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w.data())) {
            dialog_.SeedItemText(id, text(plain->toPlainText()));
        } else if (auto* label = qobject_cast<QLabel*>(w.data())) {
            dialog_.SeedItemText(id, text(label->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(w.data())) {
            dialog_.SeedItemText(id, text(group->title()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w.data())) {
            dialog_.SeedItemText(id, text(button->text()));
            if (button->isCheckable()) dialog_.SeedItemCheck(id, button->isChecked() ? 1 : 0);
        } else if (auto* combo = qobject_cast<QComboBox*>(w.data())) {
            std::vector<std::string> items;
            for (int i = 0; i < combo->count(); ++i) items.push_back(text(combo->itemText(i)));
            dialog_.SeedItemStrings(id, items);
        } else if (auto* list = qobject_cast<QListWidget*>(w.data())) {
            std::vector<std::string> items;
            for (int i = 0; i < list->count(); ++i) items.push_back(text(list->item(i)->text()));
            dialog_.SeedItemStrings(id, items);
        }
    }
}

void DialogBinder::syncAll() {
    Applying guard(applying_);
    if (window_ && !dialog_.GetWindowText().empty()) window_->setWindowTitle(qtext(dialog_.GetWindowText()));
    for (const auto& [id, w] : controls_) {
        if (!w) continue;
        show(id, ItemAspect::List);
        show(id, ItemAspect::Text);
        show(id, ItemAspect::Check);
        show(id, ItemAspect::Enable);
        show(id, ItemAspect::Show);
        show(id, ItemAspect::Limit);
    }
    if (dialog_.GetFocusItem() != 0) show(dialog_.GetFocusItem(), ItemAspect::Focus);
}

void DialogBinder::showText(int id, QWidget* w) {
    const QString t = qtext(dialog_.GetDlgItemText(id));
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text() != t) line->setText(t);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->toPlainText() != t) plain->setPlainText(t);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(t);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(t);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable() && combo->currentText() != t) combo->setEditText(t);
    }
}

void DialogBinder::showList(int id, QWidget* w) {
    const std::vector<std::string>& strings = dialog_.GetStrings(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QString edit = combo->currentText();
        combo->clear();
        for (const std::string& s : strings) combo->addItem(qtext(s));
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(edit);
        showSelection(id, w);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->clear();
        for (const std::string& s : strings) list->addItem(qtext(s));
        showSelection(id, w);
    }
}

void DialogBinder::showSelection(int id, QWidget* w) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int sel = dialog_.GetCurSel(id);
        if (combo->currentIndex() != sel) combo->setCurrentIndex(sel);
        if (combo->isEditable() && sel < 0) combo->setEditText(qtext(dialog_.GetDlgItemText(id)));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        const bool multi = list->selectionMode() == QAbstractItemView::MultiSelection ||
                           list->selectionMode() == QAbstractItemView::ExtendedSelection;
        if (multi) {
            for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(dialog_.GetSel(id, i));
        } else {
            const int sel = dialog_.GetCurSel(id);
            if (sel < 0) {
                list->clearSelection();
                list->setCurrentRow(-1);
            } else {
                list->setCurrentRow(sel);
                list->item(sel)->setSelected(true);
            }
        }
    }
}

void DialogBinder::show(int id, ItemAspect aspect) {
    QWidget* w = control(id);
    if (!w) return;
    Applying guard(applying_);
    const QSignalBlocker blocker(w);
    switch (aspect) {
    case ItemAspect::Text: showText(id, w); break;
    case ItemAspect::Check:
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
            const bool on = dialog_.IsDlgButtonChecked(id) != 0;
            if (button->isChecked() != on) {
                // An exclusive radio button cannot be cleared while it is
                // the checked one of its group; the engine can clear them all.
                const bool exclusive = button->autoExclusive();
                if (!on) button->setAutoExclusive(false);
                button->setChecked(on);
                button->setAutoExclusive(exclusive);
            }
        }
        break;
    case ItemAspect::List: showList(id, w); break;
    case ItemAspect::Selection: showSelection(id, w); break;
    case ItemAspect::Enable: w->setEnabled(dialog_.IsItemEnabled(id)); break;
    case ItemAspect::Show: w->setHidden(!dialog_.IsItemVisible(id)); break;
    case ItemAspect::Limit:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const int limit = dialog_.GetLimitText(id);
            line->setMaxLength(limit > 0 ? limit : 32767);
        }
        break;
    case ItemAspect::Caret:
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            const platform::EditSelection s = dialog_.GetEditSel(id);
            if (s.start == s.end)
                line->setCursorPosition(s.end);
            else
                line->setSelection(s.start, s.end - s.start);
        }
        break;
    case ItemAspect::Focus:
        if (dialog_.GetFocusItem() == id) w->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void DialogBinder::connectWidget(int id, QWidget* w) {
    platform::Dialog* d = &dialog_;
    // A line the user types in: a line box's, or an editable combo box's own.
    const auto connectLine = [this, d, id](QLineEdit* line) {
        connect(line, &QLineEdit::textEdited, this, [this, d, id, line](const QString& t) {
            if (applying_) return;
            d->UserEdited(id, text(t), line->cursorPosition());
        });
    };
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        connectLine(line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, d, id, plain] {
            if (applying_) return;
            d->UserEdited(id, text(plain->toPlainText()), plain->textCursor().position());
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, d, id](int index) {
            if (applying_) return;
            d->UserSelects(id, index);
        });
        if (QLineEdit* edit = combo->lineEdit()) connectLine(edit);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, d, id, list] {
            if (applying_) return;
            const bool multi = list->selectionMode() == QAbstractItemView::MultiSelection ||
                               list->selectionMode() == QAbstractItemView::ExtendedSelection;
            if (multi) {
                std::vector<int> rows;
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->isSelected()) rows.push_back(i);
                d->UserSelectsItems(id, rows);
            } else {
                d->UserSelects(id, list->currentRow());
            }
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, d, id, list](QListWidgetItem* item) {
            if (applying_) return;
            d->UserDoubleClicks(id, list->row(item));
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this, d, id, button](bool checked) {
            if (applying_) return;
            if (button->isCheckable())
                d->UserChecks(id, checked ? 1 : 0);
            else
                d->RaiseNotify(id, platform::Notify::Clicked);
        });
    }
}

void DialogBinder::focusChanged(QWidget* /*old*/, QWidget* now) {
    if (applying_ || !window_ || !now || now->window() != window_->window()) return;
    const int id = idOf(now);
    if (id != 0 && id != dialog_.GetFocusItem()) dialog_.UserFocuses(id);
}

} // namespace ui
