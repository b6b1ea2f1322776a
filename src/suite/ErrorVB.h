#pragma once

#include <QString>
#include <exception>

// A failure as the suite's code sees it: the platform-style number, its
// description and the component that raised it. Database failures also carry
// the server's native number (mapped to the SQL Server numbers the program tests).
class ErrorVB : public std::exception {
public:
    ErrorVB() = default;
    ErrorVB(qint32 numero, QString descripcion, QString fuente = QString(), qint32 nativo = 0,
            QString estadoSql = QString())
        : Number(numero), Description(std::move(descripcion)), Source(std::move(fuente)), Nativo(nativo),
          EstadoSql(std::move(estadoSql)), texto_(Description.toUtf8()) {}

    const char* what() const noexcept override { return texto_.constData(); }

    qint32 Number = 0;
    QString Description;
    QString Source;
    qint32 Nativo = 0;
    QString EstadoSql;

private:
    QByteArray texto_;
};

// Well-known numbers the code tests.
namespace NumerosError {
inline constexpr qint32 E_FAIL = -2147467259;
inline constexpr qint32 ConexionCerrada = 3709;
inline constexpr qint32 ObjetoCerrado = 3704;
inline constexpr qint32 ObjetoAbierto = 3705;
inline constexpr qint32 EdicionPendiente = 3219;
inline constexpr qint32 Integridad = -2147217873;
// the statement did not finish within the connection's command time-out
inline constexpr qint32 TiempoAgotado = -2147217871;
inline constexpr qint32 TablaInexistente = -2147217865;
inline constexpr qint32 ErrorSintaxis = -2147217900;
inline constexpr qint32 TipoIncompatible = 13;
inline constexpr qint32 SubindiceFueraDeRango = 9;
inline constexpr qint32 ArchivoNoEncontrado = 53;
inline constexpr qint32 SentenciaNoTraducible = -2147217887;
} // namespace NumerosError
