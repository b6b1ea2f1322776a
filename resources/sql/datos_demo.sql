-- Demo data of a small business: chart of accounts, customers with credit limits and balances,
-- users and rights, voucher books, sub-journals, fiscal periods and settings.
-- Dates relative to the day the database is created are written with DATEADD over GETDATE().
-- No checkbook is loaded: they are issued by the program.

-- Settings. Keys are stored upper-cased, as the settings writer stores them.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GENERAL', 'SS_CONFIDENCIALIDAD', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GENERAL', 'UTILIZARFECHADIA', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('GENERAL', 'THEME', '1', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('BaseDeDatos', 'TIMEOUT', '360', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('FECHAS', 'FECHAOPERDESDE', CONVERT(NVARCHAR(10), DATEADD(DAY, -60, CONVERT(DATE, GETDATE())), 103), 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('FECHAS', 'FECHAOPERHASTA', CONVERT(NVARCHAR(10), DATEADD(DAY, 30, CONVERT(DATE, GETDATE())), 103), 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'TITULOCLIENTES', '1.1.2.01.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'TITULOPROVEEDORES', '2.1.1.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'TITULOPERSONAL', '2.1.2.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'TITULOCLIENTESBONOS', '1.1.2.02.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'TITULOCLIENTESMUTUALES', '1.1.2.03.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CUENTAS', 'CUENTACONSUNMIDORFINAL', '1.1.2.01.9999', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'DIASVENCIMIENTOBONOS', '90', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'BONOSRECIBIRVENCIDOS', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'PERMITECAMBIARCUENTAS', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'BONOSCUENTAADEBITAR', '1.1.3.01', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'BONOSCUENTAAACREDITAR', '2.1.3.01', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'BONOSCUENTAASIENTODIRECTO', '1.1.2.02.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CHEQUERAS', 'BONOS_TC', 'BONO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('NUMERACION', 'NUM_BONO', 'BONO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'TOPCONSART', '1000', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'MOSTRARSTOCKENCONSULTAS', 'NO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL1', '32768', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL2', '16711680', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL3', '33023', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'STK_NIVEL4', '255', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('CONSULTAS', 'USACONSULTALIKE', 'SI', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE1', 'CONTADO', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE2', 'CUENTA CORRIENTE', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE3', 'MAYORISTA', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE4', 'DISTRIBUIDOR', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE5', 'LISTA 5', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE6', 'LISTA 6', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE7', 'LISTA 7', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('PRECIOS', 'NOM_PCLASE8', 'LISTA 8', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'NOMBRE', 'Distribuidora La Cumbre S.R.L.', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'CALLE', 'Av. Belgrano', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'NUMERO', '1450', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'PISO', 'PB', 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('EMPRESA', 'LOCALIDAD', 'Villa del Parque', 0);

-- Users. ADMIN and ANA may annul checkbooks, JPEREZ, MGOMEZ and CAJERO may not.
-- Every demo user's password is "demo", kept as its salted hash.
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Administrador, AnulaBonos, UNegocio, sucot, letot, ClaveHash) VALUES ('ADMIN', 'ADMINISTRADOR DEL SISTEMA', 1, 1, '   1', NULL, NULL, '$argon2id$v=19$m=65536,t=2,p=1$tn57A8otoKn9IR+rEdcBeg$6DXsxTQv1OLkjmbLXl0BrskcCimu56TOl+PVLTvUOmI');
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Administrador, AnulaBonos, UNegocio, sucot, letot, ClaveHash) VALUES ('ANA', 'ANA LUCERO', 0, 1, '   1', '0001', 'B', '$argon2id$v=19$m=65536,t=2,p=1$F1rjyBmNFnWCdj27cvHnjQ$FEhBTNd/MiYwU+9dxpbWK5n8y2r/EV5d8AuLlOp8ZcQ');
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Administrador, AnulaBonos, UNegocio, sucot, letot, ClaveHash) VALUES ('JPEREZ', 'JUAN PEREZ', 0, 0, '   1', NULL, NULL, '$argon2id$v=19$m=65536,t=2,p=1$p7GdExJmgjTOXpV6CEYR3Q$ueiUFkxzwo2P9b4tmxVbKTKD8EhUfRUhfOGlEFs7+no');
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Administrador, AnulaBonos, UNegocio, sucot, letot, ClaveHash) VALUES ('MGOMEZ', 'MARIA GOMEZ', 0, 0, '   2', NULL, NULL, '$argon2id$v=19$m=65536,t=2,p=1$ci4HGD3ao3miMnpnBnW7kA$KWwjdrt7ctzZ1Jvr22uDyxba2QsAW+DRsd8gtwvnRgw');
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Administrador, AnulaBonos, UNegocio, sucot, letot, ClaveHash) VALUES ('CAJERO', 'CAJA DE SALON', 0, 0, NULL, NULL, NULL, '$argon2id$v=19$m=65536,t=2,p=1$JydawEJ0z2eFZKutMAeX8w$xfmo7dUXLIf3tmW7Zl8J3oDxoiGEgRy7cdnggY1d9TE');

-- Menu tasks and the rights of each user.
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('MNU00', 'VLMENU', 'MENU PRINCIPAL');
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('CHQ01', 'V_MV_ZEDRA', 'EMISION DE CHEQUERAS');
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('CHQ02', 'V_MV_ZEDRA', 'ANULACION DE CHEQUERAS');
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('VTA01', 'V_MV_VENTAS', 'FACTURACION');
INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('CTB01', 'MV_ASIENTOS', 'ASIENTOS CONTABLES');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'MNU00');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'CHQ01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'CHQ02');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'VTA01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', 'CTB01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'MNU00');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'CHQ01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'CHQ02');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('JPEREZ', 'MNU00');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('JPEREZ', 'CHQ01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('MGOMEZ', 'MNU00');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('MGOMEZ', 'VTA01');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('CAJERO', 'MNU00');

-- Chart of accounts. Headings first, then postable accounts, means of payment, customers, suppliers and staff.
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1', NULL, 'ACTIVO', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1', NULL, 'ACTIVO CORRIENTE', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.1', NULL, 'CAJA Y BANCOS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2', NULL, 'CREDITOS POR VENTAS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.01', NULL, 'CLIENTES', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.02', NULL, 'CLIENTES CON CHEQUERAS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.03', NULL, 'MUTUALES', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.3', NULL, 'OTROS CREDITOS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2', NULL, 'PASIVO', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1', NULL, 'PASIVO CORRIENTE', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.1', NULL, 'PROVEEDORES', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.2', NULL, 'REMUNERACIONES A PAGAR', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.3', NULL, 'ANTICIPOS DE CLIENTES', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('3', NULL, 'PATRIMONIO NETO', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('4', NULL, 'INGRESOS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('4.1', NULL, 'VENTAS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('5', NULL, 'EGRESOS', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('5.1', NULL, 'GASTOS DE COMERCIALIZACION', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.1.01', NULL, 'CAJA CENTRAL', 0, NULL, '   1', NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.1.02', NULL, 'BANCO PROVINCIA CUENTA CORRIENTE', 0, NULL, '   2', NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.1.03', NULL, 'VALORES A DEPOSITAR', 0, NULL, '   3', NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.1.04', NULL, 'TARJETAS DE CREDITO A COBRAR', 0, NULL, '   4', NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.01.0001', 'CL0001', 'ALMACEN EL TREBOL', 0, 'CL', NULL, 'ROBERTO DIAZ', 'SAN MARTIN 320', 'VILLA DEL PARQUE', '4567-1200', 30000, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.01.0002', 'CL0002', 'KIOSCO LA ESQUINA', 0, 'CL', NULL, 'SILVIA RAMOS', 'MITRE 1045', 'VILLA DEL PARQUE', '4567-3381', 10000, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.01.0003', NULL, 'DESPENSA SAN JOSE', 0, 'CL', NULL, 'JOSE FERREYRA', 'RIVADAVIA 77', 'LOS ALAMOS', NULL, 0, 1);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.01.9999', NULL, 'CONSUMIDOR FINAL', 0, 'CL', NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.02.0001', 'CB0001', 'CLUB ATLETICO RIVADAVIA', 0, 'CB', NULL, 'HECTOR MOLINA', 'AV. ESPANA 2100', 'VILLA DEL PARQUE', '4561-9000', 50000, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.02.0002', 'CB0002', 'COOPERATIVA DE TRABAJO EL SOL', 0, 'CB', NULL, 'NORA QUIROGA', 'BELGRANO 55', 'LOS ALAMOS', '4562-1010', 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.02.0003', NULL, 'ESCUELA TECNICA N 5', 0, 'CB', NULL, 'CARLOS VEGA', 'COLON 890', 'VILLA DEL PARQUE', NULL, 20000, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.2.03.0001', 'MU0001', 'MUTUAL DEL PERSONAL MUNICIPAL', 0, 'CM', NULL, 'ELENA SOSA', '25 DE MAYO 400', 'VILLA DEL PARQUE', '4560-4400', 100000, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('1.1.3.01', NULL, 'DEUDORES POR CHEQUERAS EMITIDAS', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.1.0001', 'PR0001', 'DISTRIBUIDORA DEL CENTRO S.A.', 0, 'PR', NULL, 'PABLO ACOSTA', 'RUTA 9 KM 12', 'LOS ALAMOS', NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.1.0002', NULL, 'LACTEOS DEL VALLE S.R.L.', 0, 'PR', NULL, 'MONICA ROJAS', 'INDUSTRIA 15', 'LOS ALAMOS', NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.2.0001', NULL, 'GOMEZ MARIA', 0, 'PE', NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.2.0002', NULL, 'PEREZ JUAN', 0, 'PE', NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('2.1.3.01', NULL, 'CHEQUERAS PREPAGAS A RENDIR', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('3.1', NULL, 'CAPITAL SOCIAL', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('4.1.01', NULL, 'VENTAS DE MERCADERIAS', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('4.1.02', NULL, 'VENTAS CON CHEQUERAS', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);
INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, TITULO, TipoVista, MedioDePago, Contacto, Domicilio, Localidad, Telefono, Limite_Credito, Dada_De_Baja) VALUES ('5.1.01', NULL, 'GASTOS GENERALES', 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);

-- Fiscal periods: the one in course holds the creation day, the one before it the year before.
INSERT INTO MV_EJERCICIOS (Periodo, Descripcion, [FECHA DESDE], [FECHA HASTA], Cerrado) VALUES (YEAR(GETDATE()) - 1, 'EJERCICIO ANTERIOR', DATEADD(MONTH, -18, CONVERT(DATE, GETDATE())), DATEADD(DAY, -1, DATEADD(MONTH, -6, CONVERT(DATE, GETDATE()))), 1);
INSERT INTO MV_EJERCICIOS (Periodo, Descripcion, [FECHA DESDE], [FECHA HASTA], Cerrado) VALUES (YEAR(GETDATE()), 'EJERCICIO EN CURSO', DATEADD(MONTH, -6, CONVERT(DATE, GETDATE())), DATEADD(DAY, -1, DATEADD(MONTH, 6, CONVERT(DATE, GETDATE()))), 0);

-- Sub-journals and the sub-journal of each document type.
INSERT INTO MA_SUBDIARIOS (CODIGO, Descripcion) VALUES ('VTAS', 'SUBDIARIO DE VENTAS');
INSERT INTO MA_SUBDIARIOS (CODIGO, Descripcion) VALUES ('CAJA', 'SUBDIARIO DE CAJA');
INSERT INTO MA_SUBDIARIOS (CODIGO, Descripcion) VALUES ('CHEQ', 'SUBDIARIO DE CHEQUERAS');
INSERT INTO MA_SUBDIARIOS (CODIGO, Descripcion) VALUES ('DIAR', 'LIBRO DIARIO GENERAL');
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('BONO', 'CHEQ');
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  FC', 'VTAS');
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  NC', 'VTAS');
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('  RC', 'CAJA');

-- Voucher books. The checkbook entry is numbered by the books of type BONO.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, R_SUC_DEFAULT, R_NRO_DESDE, R_NRO_HASTA, R_ULTIMO_NRO, fechahora_modificacion) VALUES ('BONO', 1, 'CHEQUERAS PREPAGAS CASA CENTRAL', 'XR', NULL, 'NO', 0, 'Contable', 1, 1, 50000, 0, 1, 1, 50000, 0, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, fechahora_modificacion) VALUES ('BONO', 2, 'CHEQUERAS PREPAGAS SUCURSAL NORTE', 'X', '   2', 'NO', 0, 'Contable', 2, 1, 50000, 0, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, fechahora_modificacion) VALUES ('  FC', 1, 'FACTURAS', 'AB', NULL, 'NO', 0, 'Ventas', 1, 1, 99999999, 4, 1, 1, 99999999, 3, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO, fechahora_modificacion) VALUES ('  NC', 1, 'NOTAS DE CREDITO', 'AB', NULL, 'NO', 0, 'Ventas', 1, 1, 99999999, 0, 1, 1, 99999999, 0, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, fechahora_modificacion) VALUES ('  RC', 1, 'RECIBOS TALONARIO 1', 'X', NULL, 'NO', 0, 'Tesoreria', 1, 1, 100, 100, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, Sistema, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, fechahora_modificacion) VALUES ('  RC', 2, 'RECIBOS TALONARIO 2', 'X', NULL, 'NO', 0, 'Tesoreria', 1, 101, 1000, 102, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));
INSERT INTO TA_Comprobantes (CODIGO, SISTEMA, TALONARIO, Descripcion, Letras, UNEGOCIO, EXTERNO, Modificanumeracion, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, R_SUC_DEFAULT, R_NRO_DESDE, R_NRO_HASTA, R_ULTIMO_NRO, fechahora_modificacion) VALUES ('BONO', 'Contable', 1, 'CHEQUERAS PREPAGAS', 'XR', NULL, 'NO', 0, 1, 1, 50000, 0, 1, 1, 50000, 0, DATEADD(DAY, -30, CONVERT(DATE, GETDATE())));

-- Entries posted before: sales on account and one receipt. They give the customers their balances.
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -25, CONVERT(DATE, GETDATE())), DATEADD(DAY, -25, CONVERT(DATE, GETDATE())), DATEADD(DAY, 5, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -25, CONVERT(DATE, GETDATE()))), 1, '1.1.2.02.0001', 1, 42000, 'D', 42000, YEAR(GETDATE()), '  FC', '0001', '00000001', 'A', 'VTAS', 'FACTURA A 0001-00000001', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -25, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -25, CONVERT(DATE, GETDATE())), DATEADD(DAY, -25, CONVERT(DATE, GETDATE())), DATEADD(DAY, 5, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -25, CONVERT(DATE, GETDATE()))), 1, '4.1.01', 2, 42000, 'H', 42000, YEAR(GETDATE()), '  FC', '0001', '00000001', 'A', 'VTAS', 'FACTURA A 0001-00000001', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -25, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -18, CONVERT(DATE, GETDATE())), DATEADD(DAY, -18, CONVERT(DATE, GETDATE())), DATEADD(DAY, 12, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -18, CONVERT(DATE, GETDATE()))), 2, '1.1.2.01.0001', 1, 12500, 'D', 12500, YEAR(GETDATE()), '  FC', '0001', '00000002', 'A', 'VTAS', 'FACTURA A 0001-00000002', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -18, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -18, CONVERT(DATE, GETDATE())), DATEADD(DAY, -18, CONVERT(DATE, GETDATE())), DATEADD(DAY, 12, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -18, CONVERT(DATE, GETDATE()))), 2, '4.1.01', 2, 12500, 'H', 12500, YEAR(GETDATE()), '  FC', '0001', '00000002', 'A', 'VTAS', 'FACTURA A 0001-00000002', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -18, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -12, CONVERT(DATE, GETDATE())), DATEADD(DAY, -12, CONVERT(DATE, GETDATE())), DATEADD(DAY, 18, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -12, CONVERT(DATE, GETDATE()))), 3, '1.1.2.01.0002', 1, 9800, 'D', 9800, YEAR(GETDATE()), '  FC', '0001', '00000001', 'B', 'VTAS', 'FACTURA B 0001-00000001', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -12, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -12, CONVERT(DATE, GETDATE())), DATEADD(DAY, -12, CONVERT(DATE, GETDATE())), DATEADD(DAY, 18, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -12, CONVERT(DATE, GETDATE()))), 3, '4.1.01', 2, 9800, 'H', 9800, YEAR(GETDATE()), '  FC', '0001', '00000001', 'B', 'VTAS', 'FACTURA B 0001-00000001', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -12, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -5, CONVERT(DATE, GETDATE())), DATEADD(DAY, -5, CONVERT(DATE, GETDATE())), DATEADD(DAY, 25, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -5, CONVERT(DATE, GETDATE()))), 4, '1.1.2.01.9999', 1, 3500, 'D', 3500, YEAR(GETDATE()), '  FC', '0001', '00000002', 'B', 'VTAS', 'FACTURA B 0001-00000002', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -5, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -5, CONVERT(DATE, GETDATE())), DATEADD(DAY, -5, CONVERT(DATE, GETDATE())), DATEADD(DAY, 25, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -5, CONVERT(DATE, GETDATE()))), 4, '4.1.01', 2, 3500, 'H', 3500, YEAR(GETDATE()), '  FC', '0001', '00000002', 'B', 'VTAS', 'FACTURA B 0001-00000002', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -5, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -3, CONVERT(DATE, GETDATE())), DATEADD(DAY, -3, CONVERT(DATE, GETDATE())), DATEADD(DAY, 27, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -3, CONVERT(DATE, GETDATE()))), 5, '1.1.2.02.0002', 1, 15000, 'D', 15000, YEAR(GETDATE()), '  FC', '0001', '00000003', 'A', 'VTAS', 'FACTURA A 0001-00000003', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -3, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -3, CONVERT(DATE, GETDATE())), DATEADD(DAY, -3, CONVERT(DATE, GETDATE())), DATEADD(DAY, 27, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -3, CONVERT(DATE, GETDATE()))), 5, '4.1.01', 2, 15000, 'H', 15000, YEAR(GETDATE()), '  FC', '0001', '00000003', 'A', 'VTAS', 'FACTURA A 0001-00000003', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -3, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -2, CONVERT(DATE, GETDATE())), DATEADD(DAY, -2, CONVERT(DATE, GETDATE())), DATEADD(DAY, 28, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -2, CONVERT(DATE, GETDATE()))), 1, '1.1.1.01', 1, 2500, 'D', 2500, YEAR(GETDATE()), '  RC', '0001', '00000101', 'X', 'CAJA', 'RECIBO X 0001-00000101', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -2, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOS (Fecha, FechaSubDiario, VENCIMIENTO, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, CabImporte, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, Moneda, USUARIO_LOGEADO, IdCajas, Unegocio, FechaHora_Grabacion) VALUES (DATEADD(DAY, -2, CONVERT(DATE, GETDATE())), DATEADD(DAY, -2, CONVERT(DATE, GETDATE())), DATEADD(DAY, 28, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -2, CONVERT(DATE, GETDATE()))), 1, '1.1.2.01.0001', 2, 2500, 'H', 2500, YEAR(GETDATE()), '  RC', '0001', '00000101', 'X', 'CAJA', 'RECIBO X 0001-00000101', '1', 'ADMIN', '1', '   1', DATEADD(DAY, -2, CONVERT(DATE, GETDATE())));
INSERT INTO MV_ASIENTOSCCOSTO (Fecha, Mes_Operativo, [NUMERO ASIENTO], Tipo_Reg, Periodo, Cuenta, CCosto, [Debe-Haber], Importe) VALUES (DATEADD(DAY, -25, CONVERT(DATE, GETDATE())), MONTH(DATEADD(DAY, -25, CONVERT(DATE, GETDATE()))), 1, 'VTAS', YEAR(GETDATE()), '4.1.01', '0201', 'H', 42000);

-- Code tables of the lookups. Family, cost-centre and position codes extend the code above them.
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('01', 'ALMACEN');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0101', 'BEBIDAS');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('010101', 'GASEOSAS');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0102', 'LACTEOS');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('02', 'LIMPIEZA');
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES ('0201', 'DETERGENTES');
INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES ('01', 'ADMINISTRACION');
INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES ('0101', 'CONTADURIA');
INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES ('02', 'COMERCIALIZACION');
INSERT INTO TA_CCOSTO (CODIGO, Descripcion) VALUES ('0201', 'VENTAS SALON');
INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES ('01', 'DEPOSITO CENTRAL');
INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES ('0101', 'ESTANTERIA A');
INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES ('0102', 'ESTANTERIA B');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   1', 'DEPOSITO CENTRAL', '   1');
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio) VALUES ('   2', 'DEPOSITO SUCURSAL NORTE', '   2');
INSERT INTO V_TA_CAJAS (IdCajas, Descripcion) VALUES ('1', 'CAJA PRINCIPAL');
INSERT INTO V_TA_CAJAS (IdCajas, Descripcion) VALUES ('2', 'CAJA SUCURSAL NORTE');
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   1', 'CASA CENTRAL');
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('   2', 'SUCURSAL NORTE');
INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   1', 'LUCIA FERNANDEZ');
INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   2', 'MARTIN CABRERA');
INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   1', 'RAUL BUSTOS');
INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES ('M01', 'SERVICE DE HELADERAS');
INSERT INTO V_TA_Tareas (IdTarea, Descripcion) VALUES ('   1', 'REPOSICION DE GONDOLAS');
INSERT INTO V_TA_Tareas (IdTarea, Descripcion) VALUES ('   2', 'CONTROL DE VENCIMIENTOS');
INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES ('ROBERTO DIAZ', 'SAN MARTIN 320', 'VILLA DEL PARQUE', '4567-1200');
INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES ('NORA QUIROGA', 'BELGRANO 55', 'LOS ALAMOS', '4562-1010');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, SUSPENDIDO, PRECIO1, PRECIO2, PUNTOPEDIDO, Stock) VALUES ('                     1001', 'GASEOSA COLA 2.25 L', '010101', 0, 1850, 1757, 24, 60);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, SUSPENDIDO, PRECIO1, PRECIO2, PUNTOPEDIDO, Stock) VALUES ('                     1002', 'LECHE ENTERA 1 L', '0102', 0, 1200, 1140, 48, 30);
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, SUSPENDIDO, PRECIO1, PRECIO2, PUNTOPEDIDO, Stock) VALUES ('                     2001', 'DETERGENTE 750 ML', '0201', 0, 2100, 1995, 12, 0);
