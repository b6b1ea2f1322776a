#pragma once

#include <QAbstractListModel>

// The page box's items, "1" to the last page, made as they are shown: a list of a
// million pages is filled in one step and holds no text of its own.
class ModeloPaginas : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;

    // The box then lists pages 1 to n (none when n is 0).
    void FijarPaginas(int n);

private:
    int paginas_ = 0;
};
