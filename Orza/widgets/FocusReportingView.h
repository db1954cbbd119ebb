#pragma once

#include <QAbstractItemView>

namespace Orza {

/**
 * Gives a list, table or tree an accessibility interface whose current item has the focus only while the view
 * has it. Qt's own marks the current item focused wherever the keyboard is, and a reader takes any change on a
 * focused item, such as its selection, for the focus moving there. The items read as Qt's do: by their
 * accessible text, else their display text, in the same places, so the views' own events still name them.
 */
void readItemsByViewFocus(QAbstractItemView* view);

/**
 * An item view that tells assistive tools of a new current item only while it has the focus. Qt's own tables
 * and lists report every new current item as focused, even while the focus is elsewhere: a search typed above
 * a table, or a button that takes an item out of a list, would pull a screen reader into the view.
 */
template <class View> class FocusReportingView : public View {
public:
    explicit FocusReportingView(QWidget* parent = nullptr) : View(parent) { readItemsByViewFocus(this); }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (this->hasFocus())
            View::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};

} // namespace Orza
