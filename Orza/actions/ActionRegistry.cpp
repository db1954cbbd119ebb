/*
 * Builds one QAction per command in CommandTable, sends every trigger through run(), and keeps
 * each action's enabled state, title, undo and redo text and page tick up to date. Other objects
 * register a CommandHandler per command with setHandler(); when that owner is destroyed, its
 * handlers are withdrawn. The registry follows the focused line or plain text field of its window
 * to drive cut, copy, paste, delete and select all. Changes to the undo stack, the document, the
 * focus and the clipboard each call update() or a narrower refresh. While a sheet is shown,
 * commands that need Needs::handler stay disabled.
 */
#include "Orza/actions/ActionRegistry.h"

#include "Orza/actions/CommandTable.h"
#include "Orza/actions/ToolbarItems.h"
#include "Orza/document/BookDocument.h"
#include "Orza/platform/ClipboardOffer.h"
#include "Orza/platform/PrintInfo.h"
#include "Orza/widgets/AccessibleMenuHint.h"
#include "Orza/widgets/ContextMenu.h"
#include "Orza/widgets/OneLineText.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>

namespace Orza {

namespace {

/// The commands that act on the text field with the focus.
constexpr std::array textCommands{Command::cut, Command::copy, Command::paste, Command::deleteSelection,
                                  Command::selectAll};

/// What the text field can do now; nothing without one.
struct FieldState {
    bool selected = false;
    bool editable = false;
    bool hasText = false;
};

// Returns all false for a null pointer or any other widget, so every text command's check fails
// when no field has focus.
FieldState stateOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return {line->hasSelectedText(), !line->isReadOnly(), !line->text().isEmpty()};
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(field))
        return {text->textCursor().hasSelection(), !text->isReadOnly(), !text->document()->isEmpty()};
    return {};
}

} // namespace

ActionRegistry::ActionRegistry(QWidget* window, BookDocument& document)
    : QObject(window), m_window(window), m_document(document) {
    setObjectName(QStringLiteral("actionRegistry"));
    // The actions must exist before setOwnHandlers(), because each setHandler() calls update(),
    // which touches every action.
    makeActions();
    setOwnHandlers();

    QUndoStack* stack = document.undoStack();
    connect(stack, &QUndoStack::canUndoChanged, this, &ActionRegistry::updateUndo);
    connect(stack, &QUndoStack::canRedoChanged, this, &ActionRegistry::updateUndo);
    connect(stack, &QUndoStack::undoTextChanged, this, &ActionRegistry::updateUndo);
    connect(stack, &QUndoStack::redoTextChanged, this, &ActionRegistry::updateUndo);
    connect(&document, &BookDocument::modifiedChanged, this, &ActionRegistry::update);
    connect(&document, &BookDocument::filePathChanged, this, &ActionRegistry::update);
    // Focus changes are application-wide; followFocus() keeps only fields in this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    // A clipboard change only alters whether paste can run, so only the text commands are
    // refreshed.
    connect(&ClipboardOffer::instance(), &ClipboardOffer::changed, this, &ActionRegistry::updateTextCommands);
    update();
}

void ActionRegistry::makeActions() {
    for (const CommandInfo& info : CommandTable::all()) {
        auto* action = new QAction(CommandTable::title(info), this);
        action->setIconText(CommandTable::shortTitle(info));
        action->setShortcuts(CommandTable::shortcuts(info));
        // Only a command that names a page can be ticked; updatePageChecks() sets the tick.
        action->setCheckable(info.page.has_value());
        action->setMenuRole(info.menuRole);
        if (info.hint) {
            action->setStatusTip(CommandTable::tr(info.hint));
            action->setToolTip(CommandTable::tr(info.hint));
            readStatusTipInMenus(action);
        }
        // Triggers go through run(), so canRun() is checked again at the moment of choosing.
        connect(action, &QAction::triggered, this, [this, command = info.command] { run(command); });
        m_actions[std::size_t(info.command)] = action;
    }
    // A second pass, because a command's menu refers to actions that the first pass may create
    // later.
    for (const CommandInfo& info : CommandTable::all()) {
        if (info.menu.empty()) continue;
        // The toolbar shows these menus, and toolbar items carry no keys.
        auto* menu = new ToolbarMenu(m_window);
        for (const Command command : info.menu)
            menu->addItemFor(action(command));
        action(info.command)->setMenu(menu);
    }
}

void ActionRegistry::setOwnHandlers() {
    QUndoStack* stack = m_document.undoStack();
    // These handlers belong to the registry itself, so setHandler() connects no destroyed signal
    // for them.
    setHandler(this, Command::undo, {[stack] { stack->undo(); }, [stack] { return stack->canUndo(); }});
    setHandler(this, Command::redo, {[stack] { stack->redo(); }, [stack] { return stack->canRedo(); }});
    setHandler(this, Command::pageSetup, {[this] { PrintInfo::runPageLayout(m_window); }});

    // The focused text field's own editing, offered in the menu as well as by its keys.
    using LineEdit = std::function<void(QLineEdit&)>;
    using TextEdit = std::function<void(QPlainTextEdit&)>;
    using Can = bool (*)(const FieldState&);
    // QLineEdit and QPlainTextEdit are unrelated classes, so at most one cast succeeds; with no
    // field, the run does nothing and can() sees an all-false state.
    const auto onField = [this](Command command, LineEdit line, TextEdit text, Can can) {
        setHandler(this, command,
                   {[this, line, text] {
                        if (auto* field = qobject_cast<QLineEdit*>(m_textField.data())) line(*field);
                        if (auto* field = qobject_cast<QPlainTextEdit*>(m_textField.data())) text(*field);
                    },
                    [this, can] { return can(stateOf(m_textField)); }});
    };
    // Can is a plain function pointer, so every check passed to onField must capture nothing.
    const Can selectedAndEditable = [](const FieldState& field) { return field.selected && field.editable; };
    onField(Command::cut, &QLineEdit::cut, &QPlainTextEdit::cut, selectedAndEditable);
    onField(Command::copy, &QLineEdit::copy, &QPlainTextEdit::copy,
            [](const FieldState& field) { return field.selected; });
    // A line field's paste fetches the text once, and refuses one past its limit before taking any of it.
    onField(
        Command::paste, [](QLineEdit& field) { OneLineText::paste(&field); }, &QPlainTextEdit::paste,
        [](const FieldState& field) { return field.editable && ClipboardOffer::instance().offersText(); });
    onField(
        Command::deleteSelection, &QLineEdit::del,
        [](QPlainTextEdit& field) { field.textCursor().removeSelectedText(); }, selectedAndEditable);
    onField(Command::selectAll, &QLineEdit::selectAll, &QPlainTextEdit::selectAll,
            [](const FieldState& field) { return field.hasText; });
}

void ActionRegistry::setHandler(QObject* owner, Command command, CommandHandler handler) {
    // A later registration replaces the command's earlier handler, whoever owned it.
    m_handlers[std::size_t(command)] = Slot{owner, std::move(handler)};
    // Its handlers go with the owner, before anything asks them again.
    if (owner != this) connect(owner, &QObject::destroyed, this, &ActionRegistry::withdraw, Qt::UniqueConnection);
    update();
}

void ActionRegistry::withdraw(QObject* owner) {
    // Only slots still held by this owner are cleared; a command that another owner has since
    // taken keeps its handler.
    for (Slot& slot : m_handlers)
        if (slot.owner == owner) slot = Slot{};
    update();
}

const CommandHandler* ActionRegistry::handler(Command command) const {
    const Slot& slot = m_handlers[std::size_t(command)];
    // A slot with no owner counts as having no handler, even if its handler holds callables.
    return slot.owner ? &slot.handler : nullptr;
}

bool ActionRegistry::canRun(Command command) const {
    const CommandInfo& info = CommandTable::of(command);
    const auto handlerCanRun = [this, command] {
        const CommandHandler* ready = handler(command);
        return ready && (!ready->canRun || ready->canRun());
    };
    // For example, a Needs::handler command with a ready handler is still disabled while a sheet
    // is shown, whereas Needs::handlerAnyTime ignores the sheet.
    switch (info.needs) {
    case Needs::nothing:
        return true;
    case Needs::handler:
        return !m_sheetShown && handlerCanRun();
    case Needs::handlerAnyTime:
        return handlerCanRun();
    case Needs::savedChanges:
        return !m_document.isUntitled() && m_document.isModified();
    case Needs::anyOfMenu:
        // Recursive: a menu command is enabled when any item in its menu can run, and an empty
        // menu never can.
        return std::any_of(info.menu.begin(), info.menu.end(), [this](Command item) { return canRun(item); });
    }
    return false;
}

void ActionRegistry::run(Command command) {
    // Read as the handlers are now: the action may have been chosen from a menu opened before a change.
    if (!canRun(command)) return;
    // The one gate before every command, sheet, undo and redo: the focused field's edit ends as leaving it
    // does, so nothing runs on, copies or records a text half typed. The text commands edit that field.
    if (std::find(textCommands.begin(), textCommands.end(), command) == textCommands.end()) m_document.endFieldEdits();
    // endFieldEdits() runs before the handler, so the handler sees the field's finished text.
    if (const CommandHandler* ready = handler(command)) {
        // A copy of the function, so it stays valid even if the handler clears or replaces its own
        // slot while running.
        const std::function<void()> runNow = ready->run; // the handler may be withdrawn while it runs
        if (runNow) runNow();
    }
    // Choosing the page already shown unticks it; the window's page decides the mark.
    if (CommandTable::of(command).page) updatePageChecks();
}

void ActionRegistry::setSheetShown(bool shown) {
    m_sheetShown = shown;
    update();
}

void ActionRegistry::setContextRecipe(std::optional<GlazeCore::Uuid> recipeID) {
    if (m_contextRecipe == recipeID) return;
    m_contextRecipe = recipeID;
    update();
}

QMenu* ActionRegistry::recipeContextMenu(const GlazeCore::Uuid& recipeID, QWidget* parent) {
    auto* menu = new ContextMenu(parent);
    menu->addAction(action(Command::renameRecipe));
    menu->addAction(action(Command::duplicateRecipe));
    menu->addSeparator();
    menu->addAction(action(Command::deleteRecipe));
    // The commands act on this row's recipe for as long as its menu lives, and on the selection after.
    QPointer<ActionRegistry> self(this);
    // If the registry is gone by the time the menu is destroyed, self is null and nothing is
    // reset.
    connect(menu, &QObject::destroyed, this, [self] {
        if (self) self->setContextRecipe(std::nullopt);
    });
    // The context recipe is set last; setContextRecipe() calls update(), which re-enables the
    // menu's actions for this row.
    setContextRecipe(recipeID);
    return menu;
}

void ActionRegistry::update() {
    // Once m_retired is set, neither update() nor updateTextCommands() touches the actions.
    if (m_retired) return;
    for (const CommandInfo& info : CommandTable::all())
        action(info.command)->setEnabled(canRun(info.command));
    updateTitles();
    updateUndo();
    updatePageChecks();
    emit updated();
}

void ActionRegistry::followFocus(QWidget* focused) {
    QWidget* field = nullptr;
    // Only a line or plain text edit inside this window counts; focus on any other widget, or
    // outside the window, clears the field and so disables the text commands.
    if (focused && focused->window() == m_window &&
        (qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)))
        field = focused;
    if (field == m_textField) return;
    // Drops every connection from the old field to this registry, so its later edits no longer
    // refresh the commands.
    if (m_textField) m_textField->disconnect(this);
    m_textField = field;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        connect(line, &QLineEdit::selectionChanged, this, &ActionRegistry::updateTextCommands);
        connect(line, &QLineEdit::textChanged, this, &ActionRegistry::updateTextCommands);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
        connect(text, &QPlainTextEdit::selectionChanged, this, &ActionRegistry::updateTextCommands);
        connect(text, &QPlainTextEdit::textChanged, this, &ActionRegistry::updateTextCommands);
    }
    updateTextCommands();
}

void ActionRegistry::updateTextCommands() {
    if (m_retired) return;
    for (const Command command : textCommands)
        action(command)->setEnabled(canRun(command));
}

void ActionRegistry::setShownPage(std::optional<GlazeCore::BookPage> page) {
    m_shownPage = page;
    updatePageChecks();
}

void ActionRegistry::updatePageChecks() {
    for (const CommandInfo& info : CommandTable::all())
        if (info.page) action(info.command)->setChecked(m_shownPage == info.page);
}

bool ActionRegistry::chemistryShown() const {
    const CommandHandler* chemistry = handler(Command::toggleChemistry);
    // With no handler, or one without isOn, chemistry counts as shown.
    return !(chemistry && chemistry->isOn) || chemistry->isOn();
}

void ActionRegistry::updateTitles() {
    // A switch offers the opposite of what it shows: on while its handler says so, or has no say.
    for (const CommandInfo& info : CommandTable::all()) {
        if (!info.offTitle) continue;
        const CommandHandler* toggle = handler(info.command);
        // The second argument is whether the switch is on: true when the handler says so, or when
        // there is no handler or isOn to ask.
        action(info.command)->setText(CommandTable::title(info, !(toggle && toggle->isOn) || toggle->isOn()));
    }
    const bool shown = chemistryShown();
    for (const ToolbarItems::Item item : ToolbarItems::all()) {
        QAction* itemAction = action(ToolbarItems::command(item));
        // Toolbar labels and help follow whether chemistry is shown, so every item is refreshed
        // together with the switch titles.
        itemAction->setIconText(ToolbarItems::label(item, shown));
        itemAction->setToolTip(ToolbarItems::helpText(item, shown));
    }
}

void ActionRegistry::updateUndo() {
    const QUndoStack* stack = m_document.undoStack();
    QAction* undo = action(Command::undo);
    undo->setEnabled(canRun(Command::undo));
    // Falls back to the table's plain title when nothing can be undone or the step has no text, so
    // the menu never shows an empty "Undo ".
    undo->setText(stack->canUndo() && !stack->undoText().isEmpty()
                      ? tr("Undo %1").arg(stack->undoText())
                      : CommandTable::title(CommandTable::of(Command::undo)));
    QAction* redo = action(Command::redo);
    redo->setEnabled(canRun(Command::redo));
    redo->setText(stack->canRedo() && !stack->redoText().isEmpty()
                      ? tr("Redo %1").arg(stack->redoText())
                      : CommandTable::title(CommandTable::of(Command::redo)));
}

} // namespace Orza
