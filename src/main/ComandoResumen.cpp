/*
 * Prints the database name and then one count line for each of five tables or views;
 * ComandoResumen is also what runs when no command is given. It takes no words or options.
 */
#include "ComandoResumen.h"

#include "ComandosBase.h"
#include "Consola.h"
#include "DB_Dll.h"
#include "Recordset.h"

QString ComandoResumen::descripcion() const {
    return QStringLiteral("resumen de la base de datos (también sin comando)");
}

std::optional<int> ComandoResumen::revisar(const QCommandLineParser& linea) {
    return RevisarPalabras(*this, linea, 0);
}

int ComandoResumen::ejecutar(const QCommandLineParser& /*linea*/) {
    DB_Dll& c = ConexionPrincipal();
    struct Cuenta {
        const char* titulo;
        const char* sentencia;
    };
    // Each query names its count n, which Texto reads back by that name.
    static const Cuenta cuentas[] = {
        {"Cuentas", "SELECT COUNT(*) AS n FROM MA_CUENTAS"},
        {"Clientes", "SELECT COUNT(*) AS n FROM VT_CLIENTES"},
        {"Talonarios", "SELECT COUNT(*) AS n FROM V_TA_CPTE"},
        {"Ejercicios", "SELECT COUNT(*) AS n FROM MV_EJERCICIOS"},
        {"Chequeras", "SELECT COUNT(*) AS n FROM V_MV_ZEDRA"},
    };
    SalidaEstandar() << "Base de datos: " << c.gDBName << Qt::endl;
    for (const Cuenta& k : cuentas) {
        Recordset rs;
        QString s = QString::fromLatin1(k.sentencia);
        c.AbrirRecordset(s, rs);
        // A query that fails or returns no row prints "?" on its line and the loop goes on, so the
        // command still exits with Salida::Hecho.
        SalidaEstandar() << k.titulo << ": "
                         << (rs.State() == Recordset::adStateOpen && !rs.Eof() ? rs.Texto(QStringLiteral("n"))
                                                                               : QStringLiteral("?"))
                         << Qt::endl;
        c.CierraRecordset(rs);
    }
    return Salida::Hecho;
}
