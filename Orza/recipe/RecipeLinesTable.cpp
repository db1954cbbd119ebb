/*
 * Builds the editor for one recipe's lines. It stacks a table view over a lines model, a totals
 * row, and a footer with Add, Remove and a button that scales the base to 100. Each edit is sent
 * to the document by recipe ID, and the model's signals then bring the view and the footer up to
 * date. The footer's enabled states are worked out again after selection, row, data, reset and
 * library changes. Around a model reset the selected lines are kept by line ID and selected again
 * afterwards. The context menu offers Replace Material only once a replace action has been set.
 */
#include "Orza/recipe/RecipeLinesTable.h"

#include "GlazeCore/recipe/Normalize.h"
#include "Orza/actions/CommandTable.h"
#include "Orza/document/BookDocument.h"
#include "Orza/library/BookLibrary.h"
#include "Orza/recipe/RecipeLinesDelegates.h"
#include "Orza/recipe/RecipeLinesModel.h"
#include "Orza/recipe/RecipeLinesView.h"
#include "Orza/recipe/RecipeTotals.h"
#include "Orza/widgets/Divider.h"
#include "Orza/widgets/ListFootButtons.h"
#include "Orza/widgets/MaterialPicker.h"

#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orza {

// The model is parented to this widget at once. The view, totals, footer and button start without
// a parent and are reparented when the layout below adds them.
RecipeLinesTable::RecipeLinesTable(BookDocument& document, const GlazeCore::Uuid& recipeID, ActionRegistry* actions,
                                   QWidget* parent)
    : QWidget(parent), m_document(document), m_recipeID(recipeID),
      m_model(new RecipeLinesModel(document, recipeID, this)), m_view(new RecipeLinesView(m_model)),
      m_totals(new RecipeTotals(m_model, m_view->horizontalHeader())),
      m_footer(new ListFootButtons(tr("Add Material"), tr("Remove Material"))),
      m_normalize(new QPushButton(tr("Normalize Base to 100"))) {
    // Both the material cell's pick request and the view's key-driven one open the picker. Amounts
    // get a delegate that is given the document and the action registry.
    auto* materialCell = new MaterialCellDelegate(m_view);
    m_view->setItemDelegateForColumn(RecipeLinesModel::materialColumn, materialCell);
    m_view->setItemDelegateForColumn(RecipeLinesModel::amountColumn, new AmountDelegate(document, actions, m_view));
    connect(materialCell, &MaterialCellDelegate::pickRequested, this, &RecipeLinesTable::openPicker);
    connect(m_view, &RecipeLinesView::pickRequested, this, &RecipeLinesTable::openPicker);
    connect(m_view, &RecipeLinesView::removeRequested, this, &RecipeLinesTable::removeSelectedLines);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Right-click acts on the selected rows unless the clicked row is not among them. In that case
    // it acts on that row alone: with rows 1 and 2 selected, a click on row 4 builds the menu for
    // row 4 only.
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QModelIndexList rows = m_view->selectionModel()->selectedRows();
        const QModelIndex clicked = m_view->indexAt(at);
        if (clicked.isValid() && !m_view->selectionModel()->isRowSelected(clicked.row())) rows = {clicked};
        QMenu* menu = contextMenuFor(rows, this);
        // No menu appears for zero or several rows, or whenever contextMenuFor declines.
        if (!menu) return;
        // The menu deletes itself once closed, so nothing here keeps a pointer to it.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->viewport()->mapToGlobal(at));
    });

    m_normalize->setFlat(false);
    QFont small = m_normalize->font();
    // Scales the button's own font to 92%, so 13 points becomes about 11.96.
    small.setPointSizeF(small.pointSizeF() * 0.92);
    m_normalize->setFont(small);
    connect(m_normalize, &QPushButton::clicked, this, &RecipeLinesTable::normalizeBase);
    // The add button's help text names the shortcut of the Add Material command.
    m_footer->setAddHelp(tr("Add a material line (%1)").arg(CommandTable::shortcutText(Command::addMaterial)));
    m_footer->setTrailing(m_normalize);
    m_footer->setList(m_view);
    connect(m_footer, &ListFootButtons::addRequested, this, &RecipeLinesTable::addLine);
    connect(m_footer, &ListFootButtons::removeRequested, this, &RecipeLinesTable::removeSelectedLines);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecipeLinesTable::updateFooter);
    // Inserted and removed rows can change both whether another line may be added and whether
    // anything is still selected.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &RecipeLinesTable::updateFooter);
    // Qt runs slots in connection order, so on modelReset the selection is restored before
    // updateFooter reads it.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &RecipeLinesTable::rememberSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecipeLinesTable::restoreSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecipeLinesTable::updateFooter);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &RecipeLinesTable::updateFooter);
    connect(&document, &BookDocument::libraryChanged, this, &RecipeLinesTable::updateFooter);

    // Only the table grows; the totals and the footer keep their height.
    m_totals->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_footer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(divider());
    layout->addWidget(m_totals);
    layout->addWidget(divider());
    layout->addWidget(m_footer);
    // Sets the footer's first states before any signal has arrived.
    updateFooter();
}

void RecipeLinesTable::addLine() {
    // The footer's Add makes the new line the only selected row.
    appendLine(QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecipeLinesTable::appendLineKeepingSelection() {
    // Used by the Add Material command: the selection stays as it is, and only the current index
    // moves to the new line.
    appendLine(QItemSelectionModel::NoUpdate);
}

// When addLine returns no ID, the document refused the line and nothing else happens. Otherwise
// the view is focused on the new line's material cell so the next keys go there.
void RecipeLinesTable::appendLine(QItemSelectionModel::SelectionFlags selecting) {
    const auto id = m_document.addLine(m_recipeID);
    if (!id) return;
    if (const auto row = m_model->rowOf(*id)) {
        const QModelIndex index = m_model->index(*row, RecipeLinesModel::materialColumn);
        // A cell being edited closes on the move, its value kept: the next keys go to the new line.
        m_view->selectionModel()->setCurrentIndex(index, selecting);
        m_view->scrollTo(index);
        m_view->setFocus(Qt::ShortcutFocusReason);
    }
}

// Line IDs are collected before anything changes, because row numbers stop naming the same lines
// once lines are removed. With nothing selected an empty list is passed on.
void RecipeLinesTable::removeSelectedLines() {
    std::vector<GlazeCore::Uuid> ids;
    for (const QModelIndex& row : m_view->selectionModel()->selectedRows())
        if (const auto* line = m_model->line(row.row())) ids.push_back(line->id);
    m_view->selectionModel()->clearSelection();
    m_document.removeLines(m_recipeID, ids);
}

void RecipeLinesTable::normalizeBase() {
    const GlazeCore::Recipe* recipe = m_document.recipe(m_recipeID);
    if (!recipe) return;
    // toBase100 returns nothing when there is nothing to write, and then the document is left
    // untouched.
    const auto normalized = GlazeCore::Normalize::toBase100(*recipe, 100);
    // Only the lines change; nothing is written when every scaled amount is already what is stored.
    if (normalized) m_document.setLines(m_recipeID, normalized->lines, tr("Normalize Base to 100"));
}

QMenu* RecipeLinesTable::contextMenuFor(const QModelIndexList& rows, QWidget* parent) {
    // Returns null unless exactly one row is given and a replace action exists. The row must also
    // hold a non-addition line whose material the library resolves.
    if (!m_replace || rows.size() != 1) return nullptr;
    const GlazeCore::RecipeLine* line = m_model->line(rows.front().row());
    if (!line || line->isAddition || !m_document.library().material(line->materialID)) return nullptr;
    auto* menu = new QMenu(parent);
    // The material ID is copied into the action, so it stays valid even if the line changes before
    // the menu is used.
    const std::string materialID = line->materialID;
    connect(menu->addAction(tr("Replace Material\u2026")), &QAction::triggered, this,
            [this, materialID] { m_replace(materialID); });
    return menu;
}

// Opens a picker over the row's material cell, whichever column was asked for, and returns null
// for a row with no line. The line's ID, not its row, is captured, so a pick still targets the
// same line if rows move. The QPointer check skips the write once the table is gone.
MaterialPicker* RecipeLinesTable::openPicker(const QModelIndex& index) {
    const GlazeCore::RecipeLine* line = m_model->line(index.row());
    if (!line) return nullptr;
    auto* picker = new MaterialPicker(m_document.library(), line->materialID, this);
    const GlazeCore::Uuid lineID = line->id;
    QPointer<RecipeLinesTable> table(this);
    connect(picker, &MaterialPicker::picked, this, [this, table, lineID](const QString& id) {
        if (table) m_document.setLineMaterial(m_recipeID, lineID, id.toStdString());
    });
    const QModelIndex cell = m_model->index(index.row(), RecipeLinesModel::materialColumn);
    const QRect rect = m_view->visualRect(cell);
    picker->popUp(QRect(m_view->viewport()->mapToGlobal(rect.topLeft()), rect.size()));
    return picker;
}

// Saves the selected lines and the current line by ID. When line() finds no line for the current
// row, no current line is kept.
void RecipeLinesTable::rememberSelection() {
    m_selectedBeforeReset.clear();
    for (const QModelIndex& row : m_view->selectionModel()->selectedRows())
        if (const auto* line = m_model->line(row.row())) m_selectedBeforeReset.push_back(line->id);
    const auto* current = m_model->line(m_view->selectionModel()->currentIndex().row());
    m_currentBeforeReset = current ? std::optional(current->id) : std::nullopt;
}

// Lines that are gone after the reset are skipped. The current index moves with NoUpdate so that
// only the kept lines get selected. The Rows flag widens each column-0 index to its whole row.
// Both memories are cleared so a later reset starts clean.
void RecipeLinesTable::restoreSelection() {
    QItemSelectionModel* selection = m_view->selectionModel();
    const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (m_currentBeforeReset)
        if (const auto row = m_model->rowOf(*m_currentBeforeReset))
            selection->setCurrentIndex(m_model->index(*row, RecipeLinesModel::materialColumn),
                                       QItemSelectionModel::NoUpdate);
    QItemSelection kept;
    for (const GlazeCore::Uuid& id : m_selectedBeforeReset)
        if (const auto row = m_model->rowOf(id)) kept.select(m_model->index(*row, 0), m_model->index(*row, 0));
    selection->select(kept, flags);
    m_selectedBeforeReset.clear();
    m_currentBeforeReset.reset();
}

// Remove needs any selection. Normalize needs a recipe for which Normalize::problem reports
// nothing; otherwise its tooltip shows that problem in place of the usual help.
void RecipeLinesTable::updateFooter() {
    m_footer->setCanAdd(m_document.canAddLine(m_recipeID));
    m_footer->setCanRemove(m_view->selectionModel()->hasSelection());
    const GlazeCore::Recipe* recipe = m_document.recipe(m_recipeID);
    const auto problem = recipe ? GlazeCore::Normalize::problem(*recipe, 100) : std::nullopt;
    m_normalize->setEnabled(recipe && !problem);
    m_normalize->setToolTip(problem ? QString::fromStdString(*problem)
                                    : tr("Scale every line so that the base adds to 100"));
}

} // namespace Orza
