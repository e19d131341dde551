<?xml version="1.0" encoding="UTF-8"?>
<!-- Vista de una factura electrónica Facturae (versiones 3.x) como página web:
     emisor y receptor, datos de cada factura, impuestos, líneas y totales.
     Los elementos del formato no llevan espacio de nombres salvo la raíz, por
     lo que se recorren por su nombre local. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"
              doctype-public="-//W3C//DTD HTML 4.01//EN"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Factura electrónica</title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; margin: 2em; }
          h1 { font-size: 14pt; }
          h2 { font-size: 12pt; border-bottom: 1px solid #888; }
          table { border-collapse: collapse; margin-bottom: 1em; }
          th, td { border: 1px solid #bbb; padding: 3px 6px; }
          th { background: #eee; text-align: left; }
          td.num { text-align: right; }
          .partes { display: flex; gap: 3em; }
        </style>
      </head>
      <body>
        <h1>Factura electrónica</h1>
        <div class="partes">
          <div>
            <h2>Emisor</h2>
            <xsl:apply-templates select="*/*[local-name()='Parties']/*[local-name()='SellerParty']"/>
          </div>
          <div>
            <h2>Receptor</h2>
            <xsl:apply-templates select="*/*[local-name()='Parties']/*[local-name()='BuyerParty']"/>
          </div>
        </div>
        <xsl:for-each select="*/*[local-name()='Invoices']/*[local-name()='Invoice']">
          <xsl:call-template name="factura"/>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

  <!-- Una parte: identificación fiscal, nombre y dirección. -->
  <xsl:template match="*[local-name()='SellerParty' or local-name()='BuyerParty']">
    <p>
      <strong>NIF: </strong>
      <xsl:value-of select="*[local-name()='TaxIdentification']/*[local-name()='TaxIdentificationNumber']"/>
      <br/>
      <xsl:for-each select="*[local-name()='LegalEntity']">
        <xsl:value-of select="*[local-name()='CorporateName']"/>
        <xsl:if test="*[local-name()='TradeName']">
          <xsl:text> (</xsl:text><xsl:value-of select="*[local-name()='TradeName']"/><xsl:text>)</xsl:text>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="*[local-name()='Individual']">
        <xsl:value-of select="*[local-name()='Name']"/>
        <xsl:text> </xsl:text><xsl:value-of select="*[local-name()='FirstSurname']"/>
        <xsl:text> </xsl:text><xsl:value-of select="*[local-name()='SecondSurname']"/>
      </xsl:for-each>
      <xsl:for-each select="*/*[local-name()='AddressInSpain' or local-name()='OverseasAddress']">
        <br/><xsl:value-of select="*[local-name()='Address']"/>
        <br/><xsl:value-of select="*[local-name()='PostCode' or local-name()='PostCodeAndTown']"/>
        <xsl:text> </xsl:text><xsl:value-of select="*[local-name()='Town']"/>
        <xsl:if test="*[local-name()='Province']">
          <xsl:text> (</xsl:text><xsl:value-of select="*[local-name()='Province']"/><xsl:text>)</xsl:text>
        </xsl:if>
        <xsl:text> </xsl:text><xsl:value-of select="*[local-name()='CountryCode']"/>
      </xsl:for-each>
    </p>
  </xsl:template>

  <xsl:template name="factura">
    <xsl:variable name="cab" select="*[local-name()='InvoiceHeader']"/>
    <xsl:variable name="emi" select="*[local-name()='InvoiceIssueData']"/>
    <xsl:variable name="tot" select="*[local-name()='InvoiceTotals']"/>
    <h2>
      <xsl:text>Factura </xsl:text>
      <xsl:value-of select="$cab/*[local-name()='InvoiceSeriesCode']"/>
      <xsl:value-of select="$cab/*[local-name()='InvoiceNumber']"/>
    </h2>
    <table>
      <tr><th>Fecha de expedición</th><td><xsl:value-of select="$emi/*[local-name()='IssueDate']"/></td></tr>
      <xsl:if test="$emi/*[local-name()='OperationDate']">
        <tr><th>Fecha de operación</th><td><xsl:value-of select="$emi/*[local-name()='OperationDate']"/></td></tr>
      </xsl:if>
      <tr><th>Moneda</th><td><xsl:value-of select="$emi/*[local-name()='InvoiceCurrencyCode']"/></td></tr>
      <xsl:if test="$cab/*[local-name()='Corrective']">
        <tr><th>Rectifica a</th><td><xsl:value-of select="$cab/*[local-name()='Corrective']/*[local-name()='InvoiceNumber']"/></td></tr>
      </xsl:if>
    </table>

    <table>
      <tr><th>Descripción</th><th>Cantidad</th><th>Precio</th><th>Importe</th></tr>
      <xsl:for-each select="*[local-name()='Items']/*[local-name()='InvoiceLine']">
        <tr>
          <td><xsl:value-of select="*[local-name()='ItemDescription']"/></td>
          <td class="num"><xsl:value-of select="*[local-name()='Quantity']"/></td>
          <td class="num"><xsl:value-of select="*[local-name()='UnitPriceWithoutTax']"/></td>
          <td class="num"><xsl:value-of select="*[local-name()='GrossAmount']"/></td>
        </tr>
      </xsl:for-each>
    </table>

    <table>
      <tr><th>Impuesto</th><th>Tipo %</th><th>Base</th><th>Cuota</th></tr>
      <xsl:for-each select="*[local-name()='TaxesOutputs']/*[local-name()='Tax']">
        <xsl:call-template name="impuesto"><xsl:with-param name="clase" select="'Repercutido'"/></xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="*[local-name()='TaxesWithheld']/*[local-name()='Tax']">
        <xsl:call-template name="impuesto"><xsl:with-param name="clase" select="'Retenido'"/></xsl:call-template>
      </xsl:for-each>
    </table>

    <table>
      <tr><th>Importe bruto</th><td class="num"><xsl:value-of select="$tot/*[local-name()='TotalGrossAmount']"/></td></tr>
      <tr><th>Base imponible</th><td class="num"><xsl:value-of select="$tot/*[local-name()='TotalGrossAmountBeforeTaxes']"/></td></tr>
      <tr><th>Impuestos repercutidos</th><td class="num"><xsl:value-of select="$tot/*[local-name()='TotalTaxOutputs']"/></td></tr>
      <tr><th>Impuestos retenidos</th><td class="num"><xsl:value-of select="$tot/*[local-name()='TotalTaxesWithheld']"/></td></tr>
      <tr><th>Total factura</th><td class="num"><xsl:value-of select="$tot/*[local-name()='InvoiceTotal']"/></td></tr>
      <tr><th>Total a pagar</th><td class="num"><xsl:value-of select="$tot/*[local-name()='TotalExecutableAmount']"/></td></tr>
    </table>
  </xsl:template>

  <xsl:template name="impuesto">
    <xsl:param name="clase"/>
    <tr>
      <td>
        <xsl:value-of select="$clase"/>
        <xsl:text> </xsl:text>
        <xsl:choose>
          <xsl:when test="*[local-name()='TaxTypeCode']='01'">IVA</xsl:when>
          <xsl:when test="*[local-name()='TaxTypeCode']='04'">IRPF</xsl:when>
          <xsl:otherwise><xsl:value-of select="*[local-name()='TaxTypeCode']"/></xsl:otherwise>
        </xsl:choose>
      </td>
      <td class="num"><xsl:value-of select="*[local-name()='TaxRate']"/></td>
      <td class="num"><xsl:value-of select="*[local-name()='TaxableBase']/*[local-name()='TotalAmount']"/></td>
      <td class="num"><xsl:value-of select="*[local-name()='TaxAmount']/*[local-name()='TotalAmount']"/></td>
    </tr>
  </xsl:template>
</xsl:stylesheet>
