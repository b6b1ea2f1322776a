/*
 * Checks ParametrosInicio::Valor on one parameter string per row. Keys match without regard to
 * case, spaces around the value are trimmed, '=' after the key is optional, and the first
 * occurrence wins. A value ends only at ';', so a last pair with no closing ';' reads as empty.
 * '=' signs inside a value are dropped, @Usuario is not matched inside @UsuarioLogeado, and a URL
 * keeps its colons.
 */
#include "ParametrosInicio.h"

#include <QTest>

// The suite's start-up parameter string as the command line reads it.
class TstParametros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valores_data();
    void valores();
};

// clave is looked up in texto, and valor is the exact expected result; an empty valor means the
// key yields nothing.
void TstParametros::valores_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::newRow("con igual") << "@server=SRV01;"
                               << "@Server"
                               << "SRV01";
    QTest::newRow("blancos") << "@Server= SRV01 ;"
                             << "@Server"
                             << "SRV01";
    QTest::newRow("sin igual") << "@server SRV01;"
                               << "@Server"
                               << "SRV01";
    QTest::newRow("primera aparicion") << "@DbName=A; @DbName=B;"
                                       << "@DbName"
                                       << "A";
    QTest::newRow("sin punto y coma final") << "@Server=SRV; @DbName=BASE"
                                            << "@DbName"
                                            << "";
    QTest::newRow("iguales dentro") << "@Password=a=b=c;"
                                    << "@Password"
                                    << "abc";
    QTest::newRow("usuario no es usuario logeado") << "@UsuarioLogeado=ANA; @Usuario=sa;"
                                                   << "@Usuario"
                                                   << "sa";
    QTest::newRow("usuario logeado") << "@Usuario=sa; @UsuarioLogeado=ANA;"
                                     << "@UsuarioLogeado"
                                     << "ANA";
    QTest::newRow("ausente") << "@Server=x;"
                             << "@Caja"
                             << "";
    QTest::newRow("url") << "@Server=postgresql://127.0.0.1:5433; @DbName=x;"
                         << "@Server"
                         << "postgresql://127.0.0.1:5433";
}

// Each row is a single lookup; nothing is carried from one row to the next.
void TstParametros::valores() {
    QFETCH(QString, texto);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QCOMPARE(ParametrosInicio::Valor(texto, clave), valor);
}

QTEST_GUILESS_MAIN(TstParametros)
#include "tst_parametros.moc"
