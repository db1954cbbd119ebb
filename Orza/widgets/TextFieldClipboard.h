#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace Orza {

/**
 * Every text field's context menu and its ways to paste, from one filter on the application. Qt's own menu asks
 * the clipboard's owner for all its text as it opens, and Qt's own paste into a line field asks for each format it
 * tries; an owner that never answers stops the window five seconds for each. Here a menu asks nothing (Paste is
 * offered as ClipboardOffer knows it), and a paste into a line field by key, middle click or menu fetches the text
 * once (OneLineText::paste). Notes paste through PlainTextField the same way.
 */
class TextFieldClipboard final : public QObject {
    Q_OBJECT
public:
    /// Puts the filter on the running application; again changes nothing.
    static void install();

    /// Has the context menu of `field` offer `undo` and `redo` for its Undo and Redo, in place of the field's own.
    static void useUndo(QWidget* field, QAction* undo, QAction* redo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    template <class Filter> friend void installApplicationFilter();
};

} // namespace Orza
