#!/usr/bin/env python3
# Writes the certificate templates of the document driver (C190_1, C190_2,
# C190_4, C190_5, C190_6, C184) into install/VIRADI/MODELOS/MODELOCERTIF.
import os
D = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "install", "VIRADI", "MODELOS", "MODELOCERTIF")

def cab(titulo, subtitulo, pagador='Datos del pagador', nifpag='EtiNIFPagador', nompag='EtiNombrePagador',
        perceptor='Datos del perceptor'):
    l = []
    l.append('rectangulo - 10.0 10.0 190.0 22.0 grosor=0.4')
    l.append('rotulo - 12.0 12.0 186.0 6.0 puntos=11 negrita alinear=centro | ' + titulo)
    l.append('rotulo - 12.0 19.0 186.0 5.0 puntos=8 alinear=centro | ' + subtitulo)
    l.append('rotulo - 150.0 25.0 20.0 5.0 puntos=8 | Ejercicio')
    l.append('texto EtiEjercicio 170.0 25.0 25.0 5.0 puntos=9 negrita')
    l.append('rectangulo - 10.0 36.0 190.0 15.0 grosor=0.3')
    l.append('rotulo - 12.0 37.0 186.0 5.0 puntos=8 negrita | ' + pagador)
    l.append('rotulo - 12.0 42.0 35.0 4.0 puntos=7 | N.I.F.')
    l.append('texto %s 12.0 45.5 35.0 5.0 puntos=9 negrita' % nifpag)
    l.append('rotulo - 50.0 42.0 148.0 4.0 puntos=7 | Apellidos y nombre, razón social o denominación')
    l.append('texto %s 50.0 45.5 148.0 5.0 puntos=9 negrita' % nompag)
    l.append('rectangulo - 10.0 54.0 190.0 15.0 grosor=0.3')
    l.append('rotulo - 12.0 55.0 186.0 5.0 puntos=8 negrita | ' + perceptor)
    l.append('rotulo - 12.0 60.0 35.0 4.0 puntos=7 | N.I.F.')
    l.append('texto EtiNifPerceptor 12.0 63.5 35.0 5.0 puntos=9 negrita')
    l.append('rotulo - 50.0 60.0 148.0 4.0 puntos=7 | Apellidos y nombre')
    l.append('texto EtiNombrePerceptor 50.0 63.5 148.0 5.0 puntos=9 negrita')
    return l

def tabla(y, titulo, columnas, filas):
    """columnas: captions; filas: list of (caption, [label names])"""
    l = []
    alto = 7 + 6 + 6 * len(filas)
    l.append('rectangulo - 10.0 %.1f 190.0 %.1f grosor=0.3' % (y, alto))
    l.append('rotulo - 12.0 %.1f 186.0 5.0 puntos=8 negrita | %s' % (y + 1, titulo))
    ancho = 140.0 / len(columnas)
    for i, c in enumerate(columnas):
        l.append('rotulo - %.1f %.1f %.1f 5.0 puntos=6 alinear=derecha | %s' % (58 + i * ancho, y + 7, ancho - 2, c))
    for k, (cap, labels) in enumerate(filas):
        yy = y + 13 + 6 * k
        l.append('rotulo - 12.0 %.1f 46.0 5.0 puntos=7 | %s' % (yy, cap))
        for i, n in enumerate(labels):
            if n:
                l.append('texto %s %.1f %.1f %.1f 5.0 puntos=8 alinear=derecha' % (n, 58 + i * ancho, yy, ancho - 2))
    return l, y + alto + 4

def firma(y):
    l = []
    l.append('rectangulo - 10.0 %.1f 190.0 23.0 grosor=0.3' % y)
    l.append('rotulo - 12.0 %.1f 186.0 5.0 puntos=8 negrita | Firma' % (y + 1))
    l.append('rotulo - 12.0 %.1f 60.0 4.0 puntos=7 | Lugar' % (y + 6))
    l.append('texto EtiPoblacion 12.0 %.1f 60.0 5.0 puntos=9 negrita' % (y + 9.5))
    l.append('rotulo - 75.0 %.1f 12.0 4.0 puntos=7 | Día' % (y + 6))
    l.append('texto EtiDia 75.0 %.1f 12.0 5.0 puntos=9 negrita' % (y + 9.5))
    l.append('rotulo - 90.0 %.1f 40.0 4.0 puntos=7 | Mes' % (y + 6))
    l.append('texto EtiMes 90.0 %.1f 40.0 5.0 puntos=9 negrita' % (y + 9.5))
    l.append('rotulo - 133.0 %.1f 20.0 4.0 puntos=7 | Año' % (y + 6))
    l.append('texto EtiAno 133.0 %.1f 20.0 5.0 puntos=9 negrita' % (y + 9.5))
    l.append('rotulo - 12.0 %.1f 186.0 4.0 puntos=7 | El pagador o su representante' % (y + 15))
    l.append('texto EtiRepresentante 12.0 %.1f 186.0 5.0 puntos=9 negrita' % (y + 18))
    return l

def escribir(nombre, descr, cuerpo):
    t = ['# Layout of the withholding certificate %s (%s), a template of the' % (nombre, descr),
         '# document driver: its page Pagina1 is copied once per recipient.',
         'informe ' + nombre, 'pagina Pagina1 210 297'] + cuerpo
    open(os.path.join(D, nombre + '.MAQ'), 'w', encoding='utf-8').write('\n'.join(t) + '\n')

T = 'Certificado de retenciones e ingresos a cuenta del Impuesto sobre la Renta de las Personas Físicas'

# Employees
c = cab(T, 'Rendimientos del trabajo')
t, y = tabla(73, 'Rendimientos del trabajo del ejercicio', ['Importe'],
             [('Retribuciones dinerarias', ['EtiCasilla1']), ('Retenciones practicadas', ['EtiCasilla2']),
              ('Retribuciones en especie', ['EtiCasilla3']), ('Ingresos a cuenta efectuados', ['EtiCasilla4']),
              ('Ingresos a cuenta repercutidos', ['EtiCasilla5']), ('Pensiones compensatorias', ['EtiCasilla6']),
              ('Reducciones', ['EtiCasilla7']), ('Gastos deducibles', ['EtiCasilla8'])])
c += t
t, y = tabla(y, 'Atrasos de ejercicios anteriores', ['Ejercicio', 'Importe', 'Retención', 'Reducción', 'Gastos'],
             [('Atrasos %d' % j, ['EtiAno%d' % j, 'EtiImporteAtrasos%d' % j, 'EtiRetencionAtrasos%d' % j,
                                  'EtiReduccionAtrasos%d' % j, 'EtiGastosAtrasos%d' % j]) for j in range(1, 5)])
c += t
t, y = tabla(y, 'Rentas exentas', ['Importe'], [('Dietas exentas', ['EtiDietas']), ('Otras rentas exentas', ['EtiOtros'])])
c += t + firma(y)
escribir('C190_1', 'return 190, employees', c)

# Professionals
c = cab(T, 'Rendimientos de actividades económicas')
cols = ['Importe', 'Retención', 'Valoración', 'Ing. a cuenta', 'Repercutidos']
nombres = ['Actividades profesionales', 'Actividades agrícolas', 'Actividades forestales',
           'Otras actividades', 'Cesión de derechos']
t, y = tabla(73, 'Rendimientos satisfechos', cols,
             [(nombres[j - 1], ['EtiImporte%d' % j, 'EtiRetencion%d' % j, 'EtiValoracion%d' % j,
                                 'EtiEfectuados%d' % j, 'EtiRepercutidos%d' % j]) for j in range(1, 6)])
c += t + firma(y)
escribir('C190_2', 'return 190, professionals', c)

# Image rights
c = cab(T, 'Imputación de rentas por la cesión de derechos de imagen')
t, y = tabla(73, 'Contraprestaciones', ['Importe'],
             [('Dinerarias', ['EtiDinerario']), ('En especie', ['EtiEnespecie']), ('Ingresos a cuenta', ['EtiACuenta'])])
c += t + firma(y)
escribir('C190_5', 'return 190, image rights', c)

# Agricultural and forestry
fila = ['EtiImporte', 'EtiRetencion', 'EtiValoracion', 'EtiEfectuados', 'EtiRepercutidos']
c = cab(T, 'Aprovechamientos forestales de vecinos en montes públicos')
t, y = tabla(73, 'Rendimientos satisfechos', cols, [('Aprovechamientos', fila)])
c += t + firma(y)
escribir('C190_4', 'return 190, agricultural and forestry yields', c)

# Prizes
c = cab(T, 'Premios por la participación en juegos, concursos, rifas o combinaciones aleatorias')
t, y = tabla(73, 'Premios satisfechos', cols,
             [('Premios', fila), ('Premios en metálico o especie', [n + 'K03' for n in fila])])
c += t + firma(y)
escribir('C190_6', 'return 190, game prizes', c)

# 184
c = cab('Certificado de rentas atribuidas a los miembros de la entidad', 'Régimen de atribución de rentas',
        pagador='Datos de la entidad', nifpag='EtiNIFEmpresa', nompag='EtiNombreEmpresa', perceptor='Datos del miembro')
dom = [('EtiVia', 'Vía', 12, 12), ('EtiDomicilio', 'Domicilio', 26, 80), ('EtiNumero', 'Número', 108, 16),
       ('EtiEscalera', 'Esc.', 126, 12), ('EtiPiso', 'Piso', 140, 12), ('EtiPuerta', 'Puerta', 154, 12),
       ('EtiTelefono', 'Teléfono', 168, 30)]
c.append('rotulo - 12.0 69.0 186.0 4.0 puntos=7 negrita | Domicilio del miembro')
for n, cap, x, w in dom:
    c.append('rotulo - %.1f 73.0 %.1f 4.0 puntos=7 | %s' % (x, w, cap))
    c.append('texto %s %.1f 76.5 %.1f 5.0 puntos=9 negrita' % (n, x, w))
c.append('rotulo - 12.0 82.0 25.0 4.0 puntos=7 | Código postal')
c.append('texto EtiPostal 12.0 85.5 25.0 5.0 puntos=9 negrita')
c.append('rotulo - 40.0 82.0 60.0 4.0 puntos=7 | Provincia')
c.append('texto EtiProvincia 40.0 85.5 60.0 5.0 puntos=9 negrita')
c.append('rotulo - 105.0 82.0 30.0 4.0 puntos=7 | % participación')
c.append('texto EtiPorcentajeParticipacion 105.0 85.5 30.0 5.0 puntos=9 negrita')
c.append('rotulo - 138.0 82.0 30.0 4.0 puntos=7 | Miembro a 31/12')
c.append('texto EtiSiMiembro3112 138.0 85.5 30.0 5.0 puntos=9 negrita')
c.append('rotulo - 170.0 82.0 28.0 4.0 puntos=7 | Días miembro')
c.append('texto EtiNDiasMiembro 170.0 85.5 28.0 5.0 puntos=9 negrita')
t, y = tabla(94, 'Rentas atribuidas', ['Importe', 'Importe'],
             [('Casillas %d y %d' % (k, k + 10), ['EtiCasilla%d' % k, 'EtiCasilla%d' % (k + 10)]) for k in range(1, 11)])
c += t
c.append('rectangulo - 10.0 %.1f 190.0 15.0 grosor=0.3' % y)
c.append('rotulo - 12.0 %.1f 60.0 4.0 puntos=7 | Fecha de presentación del modelo 184' % (y + 2))
c.append('texto EtiFecha184 12.0 %.1f 60.0 5.0 puntos=9 negrita' % (y + 6))
c.append('rotulo - 75.0 %.1f 123.0 4.0 puntos=7 | Administración de la Agencia Tributaria' % (y + 2))
c.append('texto EtiAdministracion 75.0 %.1f 123.0 5.0 puntos=9 negrita' % (y + 6))
c += firma(y + 19)
escribir('C184', 'return 184, members of an entity', c)
