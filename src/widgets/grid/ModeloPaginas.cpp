/*
 * Answers each row's text as its row number plus one, made on request, so the page count is the
 * model's only state.
 */
#include "ModeloPaginas.h"

int ModeloPaginas::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : paginas_;
}

QVariant ModeloPaginas::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= paginas_ || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    return QString::number(i.row() + 1);
}

void ModeloPaginas::FijarPaginas(int n) {
    beginResetModel();
    // A negative count becomes zero pages.
    paginas_ = std::max(n, 0);
    endResetModel();
}
