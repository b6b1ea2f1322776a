// The main list's loads: the page size it starts with and keeps, which list is on
// screen after the box changes, and how an ANULADO cell reads as yes/no.
#include "ListaChequeras.h"

#include <QTest>

class TstListaChequeras : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cargas();
    void comoBooleano_data();
    void comoBooleano();
    void columnaAnulado();
};

// 2000 rows a page on the first load whatever the grid holds; then the grid's own size
// (the operator's choice) stays; the box decides the statement and the list on screen.
void TstListaChequeras::cargas() {
    ListaChequeras l;
    QVERIFY(!l.EnPantalla(false));
    ListaChequeras::Carga c = l.Cargar(false, 4000);
    QCOMPARE(c.tamano, 2000);
    QCOMPARE(c.sentencia, ListaChequeras::kSinAnuladas);
    QVERIFY(l.EnPantalla(false));
    QVERIFY(!l.EnPantalla(true));
    QVERIFY(!l.ConAnuladas());

    c = l.Cargar(true, 25);
    QCOMPARE(c.tamano, 25);
    QCOMPARE(c.sentencia, ListaChequeras::kConAnuladas);
    QVERIFY(l.ConAnuladas());
    QVERIFY(l.EnPantalla(true));
    QVERIFY(!l.EnPantalla(false));
}

void TstListaChequeras::comoBooleano_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("uno") << "1" << true;
    QTest::newRow("cero") << "0" << false;
    QTest::newRow("menos uno") << "-1" << true;
    QTest::newRow("cero decimal con blancos") << " 0.00 " << false;
    QTest::newRow("true") << "True" << true;
    QTest::newRow("true de postgres") << "true" << true;
    QTest::newRow("verdadero") << "VERDADERO" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("vacio") << "" << false;
    QTest::newRow("otra palabra") << "SI" << false;
}

void TstListaChequeras::comoBooleano() {
    QFETCH(QString, texto);
    QFETCH(bool, esperado);
    QCOMPARE(ListaChequeras::ComoBooleano(texto), esperado);
}

// Found by name in any case, never in the row numbers' column; 0 when the list hides it.
void TstListaChequeras::columnaAnulado() {
    QCOMPARE(ListaChequeras::ColumnaAnulado({"", "Nro Chequera", "Cuenta", "anulado"}), 3);
    QCOMPARE(ListaChequeras::ColumnaAnulado({"ANULADO", "Nro Chequera", "Cuenta"}), 0);
    QCOMPARE(ListaChequeras::ColumnaAnulado({}), 0);
}

QTEST_GUILESS_MAIN(TstListaChequeras)
#include "tst_lista_chequeras.moc"
