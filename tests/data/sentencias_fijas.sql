-- Fixed statements of the program in their SQL Server form, with concrete values from the demo data.
-- Each entry starts with its name line and may give the rows a read returns on the fresh demo data.
-- Reads come first, then the writes, in an order in which each write finds what it needs.
-- Names written with the prefix @Admin_ reach the real object once the synonym translation removes the prefix.

-- nombre: configuracion_leer
-- filas: 1
SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'BONOS_TC'

-- nombre: configuracion_leer_primera_vez
-- filas: 1
SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'THEME'

-- nombre: configuracion_leer_titulo_clientes
-- filas: 1
SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'tituloclientes'

-- nombre: configuracion_leer_cuenta_asiento_directo
-- filas: 1
SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'BONOSCuentaAsientoDirecto'

-- nombre: configuracion_leer_fecha_en_mayusculas
-- filas: 0
SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'

-- nombre: configuracion_leer_clave_inexistente
-- filas: 0
SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'NUM_FC'

-- nombre: configuracion_estadisticas_leer
-- filas: 1
SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut'

-- nombre: configuracion_estadisticas_grabar
-- filas: 1
SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut'

-- nombre: configuracion_usuario_sesion
-- filas: 1
Select * from ta_usuarios  with(nolock)  where Nombre = 'ANA'

-- nombre: acceso_derechos_usuario
-- filas: 2
SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ANA ') AND (TA_MENU.Proceso LIKE '%V_MV_ZEDRA%')

-- nombre: acceso_derechos_usuario_sin_tarea
-- filas: 0
SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'MGOMEZ ') AND (TA_MENU.Proceso LIKE '%V_MV_ZEDRA%')

-- nombre: acceso_registro_primero
-- filas: 0
Select TOP 1 * from Control_Acceso  with(nolock)

-- nombre: administrador_usuario
-- filas: 1
SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ADMIN'

-- nombre: datos_tabla_texto_sin_recorte
-- filas: 1
SELECT TOP 1 * FROM TA_Usuarios with(nolock)  WHERE Nombre ='ANA'

-- nombre: datos_tabla_numero
-- filas: 1
SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE TALONARIO = 2

-- nombre: datos_tabla_con_condicion
-- filas: 1
SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='BONO'  AND TALONARIO = 2

-- nombre: busca_maximo_articulo
-- filas: 1
SELECT MAX(IDARTICULO) AS MAYOR FROM V_MA_ARTICULOS WHERE  substring(ltrim(idarticulo),1,1)<>'0'

-- nombre: busca_minimo_talonario
-- filas: 1
SELECT MIN(TALONARIO) AS MENOR FROM V_TA_CPTE WHERE CODIGO = 'BONO'

-- nombre: lista_chequeras_activas
-- filas: 0
SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0  order by idbono

-- nombre: lista_chequeras_con_anuladas
-- filas: 0
SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra order by idbono

-- nombre: chequera_registro_ventana
-- filas: 0
SELECT TOP 1 * FROM V_MV_ZEDRA

-- nombre: chequera_proponer_numero
-- filas: 0
SELECT TOP 1 CONVERT(INT,IDBONO) AS IDBONO FROM V_MV_ZEDRA WHERE IDBONO <= 99999999 ORDER BY IDBONO DESC

-- nombre: chequera_proponer_primer_vale
-- filas: 0
SELECT TOP 1 CONVERT(INT,hasta) AS numero FROM V_MV_ZEDRA where idtipobono='   1' ORDER BY hasta DESC

-- nombre: chequera_buscar_numero
-- filas: 0
SELECT TOP 1  * FROM v_mv_zedra with(nolock)  WHERE idbono = 1

-- nombre: chequera_descripcion_cuenta
-- filas: 1
SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='2.1.3.01'

-- nombre: chequera_derecho_anular
-- filas: 1
SELECT TOP 1 * FROM TA_Usuarios with(nolock)  WHERE LTRIM(RTRIM(Nombre)) ='JPEREZ'

-- nombre: chequera_reporte_guarda_impresa
-- filas: 0
Select * from v_mv_zedra WHERE IDBONO = 1 and impreso = 1

-- nombre: chequera_rango_superpuesto
-- filas: 0
SELECT idbono, desde,hasta FROM V_MV_ZEDRA WHERE idtipobono='   1'

-- nombre: cuenta_buscar_por_codigo
-- filas: 1
SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  '1.1.2.02.0001'

-- nombre: cuenta_buscar_por_codigo_opcional
-- filas: 1
SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  'CB0001'

-- nombre: credito_cliente_por_codigo
-- filas: 1
SELECT * FROM vt_clientes  with (nolock)  WHERE CODIGO = '1.1.2.02.0001'

-- nombre: credito_cliente_por_codigo_opcional
-- filas: 1
SELECT * FROM vt_clientes with(nolock)   WHERE CODIGOOPCIONAL = 'CL0002'

-- nombre: credito_saldo_cuenta
-- filas: 1
Select * from Ve_SaldosCta where Cuenta = '1.1.2.02.0001'

-- nombre: credito_saldo_cuenta_sin_movimientos
-- filas: 0
Select * from Ve_SaldosCta where Cuenta = '1.1.2.02.0003'

-- nombre: periodo_de_fecha
Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= '15/07/2024' and [FECHA HASTA] >= '15/07/2024'

-- nombre: fecha_servidor
-- filas: 1
select  getDate() as fecha

-- nombre: numeracion_talonario_por_sucursal
-- filas: 1
SELECT * FROM V_TA_CPTE  WHERE CODIGO = '  FC'  AND A_SUC_DEFAULT = '0001'

-- nombre: numeracion_talonarios
-- filas: 2
SELECT * FROM V_TA_CPTE   WHERE CODIGO = 'BONO' ORDER BY TALONARIO

-- nombre: numeracion_talonarios_por_letra
-- filas: 1
SELECT * FROM V_TA_CPTE   WHERE CODIGO = '  FC' AND (LETRAs LIKE('%B%'))  ORDER BY TALONARIO

-- nombre: numeracion_talonarios_por_unidad
-- filas: 1
SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'BONO' AND (UNEGOCIO = '   1' OR (UNEGOCIO = '' OR UNEGOCIO is null) )   ORDER BY TALONARIO

-- nombre: numeracion_talonarios_por_unidad_con_filtro
-- filas: 1
SELECT * FROM V_TA_CPTE WHERE  CODIGO = '  FC' AND (UNEGOCIO = '   1' OR (UNEGOCIO = '' OR UNEGOCIO is null) )  AND A_SUC_DEFAULT = '0001'  ORDER BY TALONARIO

-- nombre: numeracion_talonarios_reintento
-- filas: 2
SELECT * FROM V_TA_CPTE  WHERE CODIGO = '  RC' ORDER BY TALONARIO

-- nombre: numeracion_usuario_sucursal
-- filas: 1
SELECT * FROM TA_Usuarios  with(nolock)  WHERE LTRIM(RTRIM(Nombre)) ='ANA'

-- nombre: numeracion_viaje_existe
-- filas: 0
SELECT * From MV_VIAJES  with(nolock)  WHERE TC = 'VJ' AND IDCOMPROBANTE = '000100000001X'

-- nombre: numeracion_viaje_ultimo
-- filas: 1
SELECT MAX(idcomprobante) AS ULTIMO From MV_VIAJES WHERE TC = 'VJ' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'

-- nombre: numeracion_stock_existe
-- filas: 0
SELECT * From V_MV_STOCK  with(nolock)  WHERE TC = 'AJP' AND IDCOMPROBANTE = '000100000001X'

-- nombre: numeracion_stock_ultimo
-- filas: 1
SELECT MAX(idcomprobante) AS ULTIMO From V_MV_STOCK WHERE TC = 'AJP' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'

-- nombre: numeracion_asiento_ultimo
-- filas: 1
SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = '  FC' AND SUCURSAL= '0001' AND LETRA = 'A'

-- nombre: numeracion_cpte_ultimo
-- filas: 1
SELECT MAX(idcomprobante) AS ULTIMO From V_MV_CPTE WHERE TC = 'CBFP' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'

-- nombre: numeracion_compra_existe
-- filas: 0
SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = 'OC' AND IDCOMPROBANTE = '000100000001X'

-- nombre: numeracion_compra_ultimo
-- filas: 1
SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = 'OC' AND SUCURSAL = '0001' AND NUMERO < '99999999' AND LETRA = 'X'

-- nombre: numeracion_existe_asiento
-- filas: 0
SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'BONO' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'

-- nombre: numeracion_existe_asiento_con_cuenta
-- filas: 1
SELECT * FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'A' AND CUENTA = '1.1.2.02.0001'

-- nombre: numeracion_externo_talonario
-- filas: 1
SELECT TOP 1 * FROM V_TA_CPTE with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='BONO'

-- nombre: numeracion_busca_talonario
-- filas: 1
Select * from v_ta_cpte  with(nolock)  where codigo = 'BONO' and X_SUC_DEFAULT = 1

-- nombre: numeracion_talonario_actual
-- filas: 1
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'BONO' AND TALONARIO =1

-- nombre: numeracion_ta_comprobantes
-- filas: 1
SELECT * FROM TA_Comprobantes WHERE CODIGO = 'BONO' AND SISTEMA = 'Contable' AND TALONARIO = 1

-- nombre: numeracion_talonarios_del_tipo
-- filas: 2
SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'BONO'

-- nombre: asiento_subdiario_del_tipo
-- filas: 1
SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = 'BONO'

-- nombre: asiento_subdiario
-- filas: 1
SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = 'CHEQ'

-- nombre: asiento_numero_maximo
-- filas: 1
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 7 AND TIPO_REG = 'CHEQ' AND PERIODO = 2024

-- nombre: asiento_numero_maximo_sin_registro
-- filas: 1
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 7 AND (TIPO_REG = 'ÿRS' OR TIPO_REG = '') AND PERIODO = 2024

-- nombre: asiento_numero_centro_costo
SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 7 AND TIPO_REG = 'VTAS' AND PERIODO = 2024 AND [NUMERO ASIENTO] = 1

-- nombre: asiento_numero_maximo_centro_costo
-- filas: 1
SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) WHERE MES_OPERATIVO = 7 AND TIPO_REG = 'VTAS' AND PERIODO = 2024

-- nombre: anulacion_buscar_comprobante
-- filas: 0
SELECT TC, IDCOMPROBANTE FROM V_MV_ZEDRA WHERE IDBONO=1

-- nombre: impresion_guarda_rango
-- filas: 0
Select * from v_mv_zedra WHERE IDBONO >= 1 AND IDBONO <= 10 and impreso = 1

-- nombre: error_tabla_abrir
-- filas: 0
select  top 1 * from AUX_ERR  with(nolock)

-- nombre: consulta_cuentas_contables
-- filas: 22
SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  (  (TITULO = 0) )  ORDER BY DESCRIPCION

-- nombre: consulta_cuentas_clientes
-- filas: 12
SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( (NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)  ORDER BY DESCRIPCION

-- nombre: consulta_cuentas_busqueda_servidor
-- filas: 3
SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE  ( (NOT TIPOVISTA IS NULL) AND MedioDePago IS NULL)   and CODIGO like '%1.1.2.02%' ORDER BY DESCRIPCION

-- nombre: consulta_clientes
-- filas: 7
SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL

-- nombre: consulta_proveedores
-- filas: 2
SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL

-- nombre: consulta_articulos
-- filas: 3
SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION

-- nombre: consulta_contactos
-- filas: 2
SELECT TOP 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS  with(nolock)  ORDER BY Nombre_y_Apellido

-- nombre: consulta_vendedores
-- filas: 2
SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  with(nolock)  ORDER BY NOMBRE

-- nombre: consulta_tecnicos
-- filas: 1
SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS  with(nolock)  ORDER BY NOMBRE

-- nombre: consulta_mantenimientos
-- filas: 1
SELECT TOP 1000 DESCRIPCION,CODIGO FROM V_MA_MANTENIMIENTOS  with(nolock)  ORDER BY DESCRIPCION

-- nombre: consulta_tareas
-- filas: 2
SELECT TOP 1000 Descripcion,IdTarea FROM V_TA_Tareas  with(nolock)  ORDER BY Descripcion

-- nombre: consulta_unidades_negocio
-- filas: 2
SELECT TOP 1000 Descripcion,Codigo FROM V_TA_UnidadNegocio  with(nolock)  ORDER BY Descripcion

-- nombre: consulta_depositos
-- filas: 2
SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  ORDER BY Descripcion

-- nombre: consulta_depositos_sin_mascara
-- filas: 2
SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO

-- nombre: consulta_campos_de_tabla
-- filas: 1
select top 1 * from TA_CCOSTO

-- nombre: consulta_automatica
-- filas: 2
SELECT TOP 1000 Descripcion,CODIGO FROM TA_CCOSTO WHERE   (CODIGO LIKE '01%')  ORDER BY Descripcion

-- nombre: arbol_familias
-- filas: 6
SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a   Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia

-- nombre: arbol_busqueda_servidor
-- filas: 1
SELECT CODIGO, Descripcion FROM TA_CCOSTO  where Descripcion like '%VENTAS%' ORDER BY CODIGO

-- nombre: arbol_aceptar_familia
-- filas: 1
SELECT TOP 1  * FROM @admin_V_TA_FAMILIAS with(nolock)  WHERE LTRIM(RTRIM(IDFAMILIA)) ='0101'

-- nombre: arbol_aceptar_posicion
-- filas: 1
SELECT TOP 1  * FROM MA_POSICIONES with(nolock)  WHERE LTRIM(RTRIM(IDPOSICION)) ='0101'

-- nombre: arbol_aceptar_centro_costo
-- filas: 1
SELECT TOP 1  * FROM TA_CCOSTO with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='0201'

-- nombre: arbol_aceptar_cuenta
-- filas: 1
SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(CODIGO)) ='4.1.01'

-- nombre: grilla_descubrir_campos
-- filas: 0
SELECT TOP 1 IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0

-- nombre: grilla_descubrir_campos_con_anuladas
-- filas: 0
SELECT TOP 1 IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra

-- nombre: grilla_contar_con_filtro
-- filas: 0
SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, (FECHACARGA)as FECHACARGA,DIASVENCIMIENTO FROM v_mv_zedra where anulado=0   and  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'

-- nombre: grilla_contar_con_anuladas_con_filtro
-- filas: 0
SELECT IDBONO AS [Nro Chequera],Cuenta,DescripcionCuenta as Descripcion,DESDE,HASTA,UNITARIO,TOTAL, FECHACARGA,DIASVENCIMIENTO, ANULADO FROM v_mv_zedra  where  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'

-- nombre: grilla_pagina_primera
-- filas: 0
SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(10,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(10,2),[TOTAL]) AS [TOTAL], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], ID  FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra where anulado=0    order by idbono  )  and anulado=0    order by idbono  ) AS Paginacion where anulado=0    order by idbono

-- nombre: grilla_pagina_siguiente
-- filas: 0
SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(10,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(10,2),[TOTAL]) AS [TOTAL], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], ID  FROM (SELECT TOP 15 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 15 ID FROM v_mv_zedra where anulado=0    order by idbono  )  and anulado=0    order by idbono  ) AS Paginacion where anulado=0    order by idbono

-- nombre: grilla_pagina_con_anuladas
-- filas: 0
SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(10,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(10,2),[TOTAL]) AS [TOTAL], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], [ANULADO], ID  FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra   order by idbono  )   order by idbono  ) AS Paginacion   order by idbono

-- nombre: grilla_pagina_con_anuladas_con_filtro
-- filas: 0
SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(10,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(10,2),[TOTAL]) AS [TOTAL], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], [ANULADO], ID  FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra  where  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  )  and  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono  ) AS Paginacion  where  CONVERT(NVARCHAR,[Cuenta]) LIKE '%1.1.2.02%'  order by idbono

-- nombre: grilla_pagina_ordenada_descendente
-- filas: 0
SELECT  [IDBONO] as [Nro Chequera], [Cuenta], [DescripcionCuenta] as [Descripcion], [DESDE], [HASTA], CONVERT(Decimal(10,2),[UNITARIO]) AS [UNITARIO], CONVERT(Decimal(10,2),[TOTAL]) AS [TOTAL], CONVERT(NVARCHAR,[FECHACARGA],103) AS [FECHACARGA], [DIASVENCIMIENTO], ID  FROM (SELECT TOP 2000 *  FROM v_mv_zedra WHERE ID NOT IN (SELECT TOP 0 ID FROM v_mv_zedra where anulado=0    Order by [TOTAL] Desc )  and anulado=0    Order by [TOTAL] Desc ) AS Paginacion where anulado=0    Order by [TOTAL] Desc

-- nombre: grilla_columnas_elegidas
-- filas: 0
SELECT TOP 1 [IDBONO] as [Nro Chequera], [Cuenta], [TOTAL], [ID] FROM v_mv_zedra

-- nombre: grilla_disposicion_leer
-- filas: 0
SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = 'V_MV_ZEDRA' AND USUARIO= 'ANA' and Nombre = '@VLDBGRID'

-- nombre: acceso_registro_insert
INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES ('PC07','ANA','V_MV_ZEDRA','EMISION DE CHEQUERAS','15/07/24 09:41','ana')

-- nombre: numeracion_control_borrar
DELETE V_MV_CTROL_CPTE WHERE TC = 'BONO' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'

-- nombre: numeracion_proximo_update
 UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'BONO' AND TALONARIO=1

-- nombre: numeracion_proximo_update_sin_control
 UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'BONO' AND TALONARIO =1

-- nombre: numeracion_control_insert
 INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('BONO','0001','00000001','X')

-- nombre: alta_asiento_linea_debe
INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,VENCIMIENTO,Mes_Operativo,[NUMERO ASIENTO],Cuenta,Secuencia,CabImporte,[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,Detalle,Moneda,USUARIO_LOGEADO,IdCajas,Unegocio,FechaHora_Grabacion) VALUES ('15/07/2024','15/07/2024','15/07/2024','7','1','1.1.2.02.0001','1',100,'D',100,'2024','BONO','0001','00000001','X','CHEQ','Por emisión de Chequera Nro 00000001','1','ANA','1','   1','15/07/2024')

-- nombre: alta_asiento_linea_haber
INSERT INTO MV_ASIENTOS (Fecha,FechaSubDiario,VENCIMIENTO,Mes_Operativo,[NUMERO ASIENTO],Cuenta,Secuencia,CabImporte,[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,Detalle,Moneda,USUARIO_LOGEADO,IdCajas,Unegocio,FechaHora_Grabacion) VALUES ('15/07/2024','15/07/2024','15/07/2024','7','1','2.1.3.01','2',100,'H',100,'2024','BONO','0001','00000001','X','CHEQ','Por emisión de Chequera Nro 00000001','1','ANA','1','   1','15/07/2024')

-- nombre: alta_chequera_insert
 INSERT INTO V_MV_ZEDRA  (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,IMPRESO,TC,IDCOMPROBANTE)  VALUES( 1 ,'   1' ,'1.1.2.02.0001' ,'CLUB ATLETICO RIVADAVIA' ,1 ,4 ,25 ,100 ,'15/07/2024' ,90 ,'1.1.3.01' ,'2.1.3.01' ,'ANA' ,0 ,0 , 'BONO' , '000100000001X')

-- nombre: alta_chequera_sin_asiento_insert
 INSERT INTO V_MV_ZEDRA  (IDBONO,IDTIPOBONO,CUENTA,DESCRIPCIONCUENTA,DESDE,HASTA,UNITARIO,TOTAL,FECHACARGA,DIASVENCIMIENTO,CUENTADEBITO,CUENTACREDITO,USUARIO,ANULADO,IMPRESO,TC,IDCOMPROBANTE)  VALUES( 2 ,'   1' ,'1.1.2.01.0001' ,'ALMACEN EL TREBOL' ,5 ,6 ,50 ,100 ,'15/07/2024' ,90 ,'1.1.3.01' ,'2.1.3.01' ,'ANA' ,0 ,0 , Null , NULL)

-- nombre: alta_vale_insert
 INSERT INTO V_MV_ZEDRA_DETALLE  (IDBONO,IDTIPOBONO,NUMERO,IMPRESO,FECHARECEPCION,EAN13)  VALUES( 1 ,'   1' ,1 ,0 ,null ,'0000000000017')

-- nombre: anulacion_chequera_update
 UPDATE V_MV_ZEDRA SET ANULADO=1 WHERE IdBONO=1 AND IDTIPOBONO='   1'

-- nombre: anulacion_vales_update
 UPDATE V_MV_ZEDRA_DETALLE SET ANULADO=1 WHERE IdBONO=1 AND IDTIPOBONO='   1'

-- nombre: anulacion_asiento_update
 UPDATE MV_ASIENTOS SET Importe = 0, CABIMPORTE = 0, LIVA_ImpNetoGrav = 0, LIVA_ImpNetoNGrav = 0, LIVA_EXENTO = 0, LIVA_ImpIVA = 0, LIVA_ImpIVA2 = 0,LIVA_ImpIVA3 = 0,LIVA_ImpIVA4 = 0, LIVA_ImpIVARec = 0, LIVA_Ret_Perc = 0, LIVA_Ret_IBtos = 0, LIVA_Ret_Ganancias = 0, LIVA_TOTAL = 0, Detalle = 'Anulado ***' + Detalle + ' Importe Anterior: ' +  Convert(nvarchar,cabimporte) WHERE TC = 'BONO' AND SUCURSAL = '0001'AND NUMERO = '00000001' AND LETRA = 'X'

-- nombre: impresion_marca_rango
UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO >= 1 AND IDBONO <= 10

-- nombre: impresion_marca_chequera
UPDATE V_MV_ZEDRA SET IMPRESO = 1 WHERE IDBONO = 1

-- nombre: consulta_faltante_insert
INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('15/07/2024 09:41:03','                     1001','GASEOSA COLA 2.25 L','ANA')

-- nombre: grilla_disposicion_borrar
DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'V_MV_ZEDRA' AND USUARIO= 'ANA' and Nombre = '@VLDBGRID'

-- nombre: grilla_disposicion_insert
INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ('V_MV_ZEDRA','ANA','@VlDbGrid','@VLDBGRID','CamposSel','@VlDbGrid','[Nro Chequera]|[Cuenta]|[TOTAL]|ID')
