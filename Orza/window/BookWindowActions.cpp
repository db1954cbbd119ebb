// BookWindow's book actions and its rename and delete dialogs.

#include "Orza/window/BookWindow.h"

#include "Orza/actions/ActionRegistry.h"
#include "Orza/actions/CommandTable.h"
#include "Orza/document/BookDocument.h"
#include "Orza/labels/LabelSheet.h"
#include "Orza/models/WindowModel.h"
#include "Orza/platform/SystemBeep.h"
#include "Orza/recipe/RecipePane.h"
#include "Orza/testlog/TestLogPage.h"
#include "Orza/widgets/ShownTextKeys.h"
#include "Orza/window/DeleteRecipeDialog.h"
#include "Orza/window/RenameRecipeDialog.h"

#include <QLineEdit>

namespace Orza {

// The sidebar's selection when it is a recipe; tests, materials or no selection give none.
std::optional<GlazeCore::Uuid> BookWindow::selectedRecipeID() const {
    const auto& selection = m_model->selection();
    if (selection && selection->isRecipe()) return selection->recipeID;
    return std::nullopt;
}

// A recipe a context menu was opened on comes before the selected one, so rename, duplicate and
// delete act on the recipe the menu was opened for.
std::optional<GlazeCore::Uuid> BookWindow::subjectRecipeID() const {
    if (const auto& context = m_actions->contextRecipe()) return context;
    return selectedRecipeID();
}

void BookWindow::addRecipe() {
    // At the file's recipe limit a further recipe would make a book that cannot be opened again.
    const auto id = m_document->addNewRecipe();
    // The document gives no ID when it refuses the new recipe: a beep, and the selection stays as
    // it was.
    if (!id) {
        SystemBeep::beep();
        return;
    }
    m_model->setSelection(SidebarItem::recipe(*id));
    // The name is focused only when the detail shown is a recipe pane.
    if (auto* pane = qobject_cast<RecipePane*>(m_detail)) pane->focusName();
}

void BookWindow::beginRename(const GlazeCore::Uuid& recipeID) {
    const auto index = m_document->recipeIndex(recipeID);
    // A recipe not in the book opens the dialog with an empty name, and the rename is still sent
    // for its ID when accepted.
    m_renameText = index ? QString::fromStdString(m_document->book().recipes[*index].name) : QString();
    m_renaming = recipeID;
    trackDialogShown();
    presentRenameDialog();
}

void BookWindow::duplicateRecipe(const GlazeCore::Uuid& recipeID) {
    // An unknown ID does nothing, without a beep; a copy the document refuses beeps.
    if (!m_document->recipeIndex(recipeID)) return;
    const auto copy = m_document->duplicateRecipe(recipeID);
    if (!copy) {
        SystemBeep::beep();
        return;
    }
    m_model->setSelection(SidebarItem::recipe(*copy));
    if (auto* pane = qobject_cast<RecipePane*>(m_detail)) pane->focusName();
}

void BookWindow::beginDelete(const GlazeCore::Uuid& recipeID) {
    // Held until the dialog confirms; the dialog's finished handler clears it whichever way it
    // closes.
    m_pendingDelete = recipeID;
    trackDialogShown();
    presentDeleteDialog();
}

void BookWindow::showPage(GlazeCore::BookPage page) {
    switch (page) {
    case GlazeCore::BookPage::tests:
        m_model->setSelection(SidebarItem::tests());
        return;
    case GlazeCore::BookPage::materials:
        m_model->setSelection(SidebarItem::materials());
        return;
    case GlazeCore::BookPage::recipes:
        // A recipe already selected stays; otherwise the first recipe is chosen, or no selection
        // in a book without recipes.
        if (selectedRecipeID()) return;
        const auto& recipes = m_document->book().recipes;
        m_model->setSelection(recipes.empty() ? std::nullopt : std::optional(SidebarItem::recipe(recipes.front().id)));
        return;
    }
}

void BookWindow::addTestTile() {
    // Matches the handler's enabled test below: no test tile is added while the book has no
    // recipes.
    if (m_document->book().recipes.empty()) return;
    const auto tileID = m_document->addNewTestTile(selectedRecipeID());
    if (!tileID) {
        SystemBeep::beep();
        return;
    }

    // The search, cone and atmosphere filters are cleared before the new tile is selected, so they
    // start unset whatever was set before.
    m_model->setTestQuery(std::string());
    m_model->setTestCone(std::nullopt);
    m_model->setTestAtmosphere(std::nullopt);
    m_model->setTestSelection(*tileID);
    m_model->setSelection(SidebarItem::tests());
    if (auto* page = qobject_cast<TestLogPage*>(m_detail)) page->focusSelectedTileCode();
}

void BookWindow::findTest() {
    m_model->setWantsTestSearchFocus(true);
    m_model->setSelection(SidebarItem::tests());
}

void BookWindow::printLabels() {
    // Only the tests the search shows, when the tests page is shown and filtering; otherwise every
    // test.
    const bool searchShown = m_model->selection() == SidebarItem::tests() && m_model->isFiltering();
    LabelSheet::open(paneContext(), searchShown ? LabelScope::shown : LabelScope::all);
}

void BookWindow::setBookHandlers() {
    ActionRegistry& actions = *m_actions;
    // Wraps a method taking a recipe ID: it runs on subjectRecipeID and is enabled only while
    // there is one, so the action and its enabled state read the same recipe.
    const auto onSubject = [this](void (BookWindow::*act)(const GlazeCore::Uuid&)) {
        return CommandHandler{[this, act] {
                                  if (const auto id = subjectRecipeID()) (this->*act)(*id);
                              },
                              [this] { return subjectRecipeID().has_value(); }};
    };
    actions.setHandler(this, Command::addRecipe, {[this] { addRecipe(); }});
    actions.setHandler(this, Command::renameRecipe, onSubject(&BookWindow::beginRename));
    actions.setHandler(this, Command::duplicateRecipe, onSubject(&BookWindow::duplicateRecipe));
    actions.setHandler(this, Command::deleteRecipe, onSubject(&BookWindow::beginDelete));
    // One handler for each page of the book, each showing its own page.
    for (const GlazeCore::BookPage page : GlazeCore::BookPage::allCases())
        actions.setHandler(this, CommandTable::showing(page), {[this, page] { showPage(page); }});
    actions.setHandler(this, Command::addTest,
                       {[this] { addTestTile(); }, [this] { return !m_document->book().recipes.empty(); }});
    actions.setHandler(this, Command::findTest, {[this] { findTest(); }});
    actions.setHandler(this, Command::printLabels,
                       {[this] { printLabels(); }, [this] { return !m_document->book().tests.empty(); }});
}

void BookWindow::commitRename() {
    // Nothing is renamed once the rename's dialog has finished.
    if (!m_renaming) return;
    m_document->renameRecipe(*m_renaming, m_renameText.toStdString());
    m_renaming.reset();
    trackDialogShown();
}

void BookWindow::deleteRecipe(const GlazeCore::Uuid& recipeID) {
    m_document->removeRecipe(recipeID);
}

void BookWindow::presentRenameDialog() {
    // The field shows a very long name's ends; typing edits the whole name.
    auto* dialog = new RenameRecipeDialog(m_renameEdit.show(m_renameText.toStdString()), this);
    connect(dialog, &RenameRecipeDialog::textEdited, this, [this, dialog](const QString& typed) {
        setRenameText(QString::fromStdString(m_renameEdit.edit(typed, dialog->nameField()->cursorPosition())));
    });
    eraseHiddenByKeys(dialog->nameField(), m_renameEdit,
                      [this](const std::string& whole) { setRenameText(QString::fromStdString(whole)); });
    // QDialog emits accepted before finished, so commitRename still finds m_renaming set before
    // the finished handler clears it.
    connect(dialog, &QDialog::accepted, this, &BookWindow::commitRename);
    connect(dialog, &QDialog::finished, this, [this] {
        m_renaming.reset();
        trackDialogShown();
    });
    dialog->open();
}

void BookWindow::presentDeleteDialog() {
    auto* dialog = new DeleteRecipeDialog(this);
    connect(dialog, &DeleteRecipeDialog::deleteConfirmed, this, [this] {
        // Deletes only while a recipe is pending, then clears it so a second confirmation deletes
        // nothing.
        if (m_pendingDelete) deleteRecipe(*m_pendingDelete);
        m_pendingDelete.reset();
    });
    connect(dialog, &QDialog::finished, this, [this] {
        m_pendingDelete.reset();
        trackDialogShown();
    });
    // open() shows the dialog window-modal and returns at once; the outcome arrives through the
    // connections above.
    dialog->open();
}

} // namespace Orza
