#pragma once

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

class QHeaderView;

namespace Orza {

class AccessibleItemView;

/// What every element of a view that is no widget shares: no object of its own, no children, read only.
class ViewPart : public QAccessibleInterface {
public:
    explicit ViewPart(QAbstractItemView* view) : m_view(view) {}

    QAbstractItemView* view() const { return m_view; }
    bool isValid() const override { return m_view && m_view->model(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QRect onScreen(const QRect& local, const QWidget* in) const {
        return QRect(in->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QPointer<QAbstractItemView> m_view;
};

/// An item of the view: its row in a list, a cell of a table, a row's cell in a tree.
class ItemCell : public ViewPart, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    ItemCell(QAbstractItemView* view, const QModelIndex& index, QAccessible::Role role)
        : ViewPart(view), m_index(index), m_role(role) {}

    bool isValid() const override { return ViewPart::isValid() && m_index.isValid(); }
    QModelIndex index() const { return m_index; }
    bool standsFor(const QModelIndex& index) const { return m_index.isValid() && m_index == index; }
    QItemSelectionModel* selection() const { return view()->selectionModel(); }

    QAccessible::Role role() const override { return m_role; }
    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QRect rect() const override {
        if (!isValid()) return {};
        return onScreen(view()->visualRect(m_index), view()->viewport());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Its place in the view.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override;
    int rowIndex() const override;
    bool isSelected() const override { return isValid() && selection() && selection()->isSelected(m_index); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    QAccessibleInterface* table() const override { return parent(); }

    // Selected and unselected by its action, as Qt's items are.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    AccessibleItemView* owner() const;

    QPersistentModelIndex m_index;
    QAccessible::Role m_role;
};

/**
 * The interface readItemsByViewFocus gives a view: the view and its items, numbered as Qt's views number them
 * in the events they send: a list's rows; a table's row of headers (the corner first) and then each row, its
 * row header first; a tree's row of headers and then each row shown, its cells in column order. A view whose
 * items read as more than their text makes cells of its own.
 */
class AccessibleItemView : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    enum class Shape { list, table, tree };

    explicit AccessibleItemView(QAbstractItemView* view);
    ~AccessibleItemView() override { forgetParts(); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }

    Shape shape() const { return m_shape; }
    int headerRows() const { return m_shape == Shape::list ? 0 : 1; }
    int headerColumns() const { return m_shape == Shape::table ? 1 : 0; }
    int width() const { return columnCount() + headerColumns(); }
    /// The item at a row and column as the view shows them.
    QModelIndex indexAt(int row, int column) const;
    /// The row the view shows `index` in, -1 when it shows none.
    int shownRow(const QModelIndex& index) const;
    int logicalIndex(const QModelIndex& index) const;
    QHeaderView* columnHeader() const;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessibleInterface* parent() const override;

    int childCount() const override { return model() ? (rowCount() + headerRows()) * width() : 0; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const QModelIndex index = indexAt(row, column);
        return index.isValid() ? child(logicalIndex(index)) : nullptr;
    }
    int columnCount() const override {
        if (!model()) return 0;
        return m_shape == Shape::list ? 1 : model()->columnCount(view()->rootIndex());
    }
    int rowCount() const override;
    QString columnDescription(int column) const override {
        return m_shape == Shape::list || !model() ? QString() : model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override {
        return m_shape != Shape::table || !model() ? QString() : model()->headerData(row, Qt::Vertical).toString();
    }

    int selectedCellCount() const override { return int(selectedItems().size()); }
    QList<QAccessibleInterface*> selectedCells() const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    QList<int> selectedColumns() const override;
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override {
        return m_shape == Shape::table && view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override { return selectLine(indexAt(row, 0), true, QItemSelectionModel::Rows); }
    bool unselectRow(int row) override { return selectLine(indexAt(row, 0), false, QItemSelectionModel::Rows); }
    bool selectColumn(int column) override {
        return m_shape == Shape::table && selectLine(indexAt(0, column), true, QItemSelectionModel::Columns);
    }
    bool unselectColumn(int column) override {
        return m_shape == Shape::table && selectLine(indexAt(0, column), false, QItemSelectionModel::Columns);
    }

    void modelChange(QAccessibleTableModelChangeEvent* event) override;

protected:
    /// The part of an item the view shows, read by its text; a view whose items read as controls makes its own.
    virtual ItemCell* makeCell(const QModelIndex& item) const;
    /// Drops every part made: each is made afresh when next asked for.
    void forgetParts();

private:
    QModelIndexList selectedItems() const;
    bool selectLine(const QModelIndex& index, bool select, QItemSelectionModel::SelectionFlag line);

    Shape m_shape;
    mutable QHash<int, QAccessible::Id> m_parts;
};

} // namespace Orza
