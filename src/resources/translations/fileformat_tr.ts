<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>NObjects::NPaper</name>
    <message>
        <source>Column:</source>
        <translation>Sütun:</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Satır:</translation>
    </message>
    <message>
        <source>The score could not be opened because of errors in the file.</source>
        <translation>Dosyadaki hatalar nedeniyle nota açılamadı.</translation>
    </message>
    <message>
        <source>This score was saved with %1. It may not be compatible with your version of Kuvo.</source>
        <translation>Bu nota %1 ile kaydedilmiş. Kuvo sürümünüzle uyumlu olmayabilir.</translation>
    </message>
    <message>
        <source>XML: This score was saved with an incompatible version of %1. Please upgrade to the following version to view the score:</source>
        <translation>XML: Bu nota %1 programının uyumsuz bir sürümüyle kaydedilmiş. Notayı görüntülemek için lütfen şu sürüme yükseltin:</translation>
    </message>
    <message>
        <source>XML: Bar number exceeded defined staves</source>
        <translation>XML: Ölçü sayısı tanımlı porteleri aşıyor</translation>
    </message>
    <message>
        <source>XML: Bars must be set up before beams</source>
        <translation>XML: Kirişlerden önce ölçüler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Bars must be set up before dynamics</source>
        <translation>XML: Nüanslardan önce ölçüler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Bars must be set up before floating text objects</source>
        <translation>XML: Serbest metinlerden önce ölçüler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Bars must be set up before slurs</source>
        <translation>XML: Bağlardan önce ölçüler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Bars must be set up before tuplets</source>
        <translation>XML: Düzensiz gruplardan önce ölçüler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Deprecated accidental element</source>
        <translation>XML: Artık kullanılmayan arıza öğesi</translation>
    </message>
    <message>
        <source>XML: Foreign symbol ID collision</source>
        <translation>XML: Sembol kimliği çakışması</translation>
    </message>
    <message>
        <source>XML: ID already defined</source>
        <translation>XML: Kimlik zaten tanımlı</translation>
    </message>
    <message>
        <source>XML: ID clash</source>
        <translation>XML: Kimlik çakışması</translation>
    </message>
    <message>
        <source>XML: Invalid ID</source>
        <translation>XML: Geçersiz kimlik</translation>
    </message>
    <message>
        <source>XML: Invalid MIDI key</source>
        <translation>XML: Geçersiz MIDI tuşu</translation>
    </message>
    <message>
        <source>XML: Invalid MIDI keymap level</source>
        <translation>XML: Geçersiz MIDI tuş eşlemesi perdesi</translation>
    </message>
    <message>
        <source>XML: Invalid X coordinate</source>
        <translation>XML: Geçersiz X koordinatı</translation>
    </message>
    <message>
        <source>XML: Invalid Y coordinate</source>
        <translation>XML: Geçersiz Y koordinatı</translation>
    </message>
    <message>
        <source>XML: Invalid accidental ID</source>
        <translation>XML: Geçersiz arıza kimliği</translation>
    </message>
    <message>
        <source>XML: Invalid accidental type</source>
        <translation>XML: Geçersiz arıza türü</translation>
    </message>
    <message>
        <source>XML: Invalid accidental value</source>
        <translation>XML: Geçersiz arıza değeri</translation>
    </message>
    <message>
        <source>XML: Invalid articulation location</source>
        <translation>XML: Geçersiz artikülasyon konumu</translation>
    </message>
    <message>
        <source>XML: Invalid bar line type</source>
        <translation>XML: Geçersiz ölçü çizgisi türü</translation>
    </message>
    <message>
        <source>XML: Invalid bar reference</source>
        <translation>XML: Geçersiz ölçü başvurusu</translation>
    </message>
    <message>
        <source>XML: Invalid bar repeats value</source>
        <translation>XML: Geçersiz ölçü tekrarı değeri</translation>
    </message>
    <message>
        <source>XML: Invalid bar symbol location</source>
        <translation>XML: Geçersiz ölçü sembolü konumu</translation>
    </message>
    <message>
        <source>XML: Invalid beam breaking value</source>
        <translation>XML: Geçersiz kiriş kırılması değeri</translation>
    </message>
    <message>
        <source>XML: Invalid beam direction</source>
        <translation>XML: Geçersiz kiriş yönü</translation>
    </message>
    <message>
        <source>XML: Invalid beat number in time signature</source>
        <translation>XML: Ölçü sayısında geçersiz vuruş sayısı</translation>
    </message>
    <message>
        <source>XML: Invalid beat value in time signature</source>
        <translation>XML: Ölçü sayısında geçersiz vuruş değeri</translation>
    </message>
    <message>
        <source>XML: Invalid chord global x-offset</source>
        <translation>XML: Geçersiz akor genel x kayması</translation>
    </message>
    <message>
        <source>XML: Invalid chord local x-offset</source>
        <translation>XML: Geçersiz akor yerel x kayması</translation>
    </message>
    <message>
        <source>XML: Invalid chord reference</source>
        <translation>XML: Geçersiz akor başvurusu</translation>
    </message>
    <message>
        <source>XML: Invalid chord references for dynamic type</source>
        <translation>XML: Nüans türü için geçersiz akor başvuruları</translation>
    </message>
    <message>
        <source>XML: Invalid clef level</source>
        <translation>XML: Geçersiz anahtar çizgisi</translation>
    </message>
    <message>
        <source>XML: Invalid clef type</source>
        <translation>XML: Geçersiz anahtar türü</translation>
    </message>
    <message>
        <source>XML: Invalid dynamic area effect</source>
        <translation>XML: Geçersiz nüans alanı etkisi</translation>
    </message>
    <message>
        <source>XML: Invalid dynamic type</source>
        <translation>XML: Geçersiz nüans türü</translation>
    </message>
    <message>
        <source>XML: Invalid end extend attribute</source>
        <translation>XML: Geçersiz sona uzatma özniteliği</translation>
    </message>
    <message>
        <source>XML: Invalid ending number</source>
        <translation>XML: Geçersiz dolap numarası</translation>
    </message>
    <message>
        <source>XML: Invalid font description</source>
        <translation>XML: Geçersiz yazı tipi tanımı</translation>
    </message>
    <message>
        <source>XML: Invalid foreign symbol type</source>
        <translation>XML: Geçersiz sembol türü</translation>
    </message>
    <message>
        <source>XML: Invalid frequency value</source>
        <translation>XML: Geçersiz frekans değeri</translation>
    </message>
    <message>
        <source>XML: Invalid grace location setting</source>
        <translation>XML: Geçersiz çarpma notası konumu ayarı</translation>
    </message>
    <message>
        <source>XML: Invalid grace setting</source>
        <translation>XML: Geçersiz çarpma notası ayarı</translation>
    </message>
    <message>
        <source>XML: Invalid grace slash setting</source>
        <translation>XML: Geçersiz çarpma notası çizgisi ayarı</translation>
    </message>
    <message>
        <source>XML: Invalid group line type</source>
        <translation>XML: Geçersiz grup çizgisi türü</translation>
    </message>
    <message>
        <source>XML: Invalid layout</source>
        <translation>XML: Geçersiz sayfa düzeni</translation>
    </message>
    <message>
        <source>XML: Invalid line break data</source>
        <translation>XML: Geçersiz satır sonu verisi</translation>
    </message>
    <message>
        <source>XML: Invalid linked object reference</source>
        <translation>XML: Geçersiz bağlı nesne başvurusu</translation>
    </message>
    <message>
        <source>XML: Invalid note level</source>
        <translation>XML: Geçersiz nota perdesi</translation>
    </message>
    <message>
        <source>XML: Invalid octave ratio</source>
        <translation>XML: Geçersiz oktav oranı</translation>
    </message>
    <message>
        <source>XML: Invalid rhythm dot</source>
        <translation>XML: Geçersiz uzatma noktası</translation>
    </message>
    <message>
        <source>XML: Invalid rhythmic value</source>
        <translation>XML: Geçersiz ritmik değer</translation>
    </message>
    <message>
        <source>XML: Invalid score file</source>
        <translation>XML: Geçersiz nota dosyası</translation>
    </message>
    <message>
        <source>XML: Invalid score flow type</source>
        <translation>XML: Geçersiz nota akışı türü</translation>
    </message>
    <message>
        <source>XML: Invalid staff level</source>
        <translation>XML: Geçersiz porte perdesi</translation>
    </message>
    <message>
        <source>XML: Invalid staff position</source>
        <translation>XML: Geçersiz porte konumu</translation>
    </message>
    <message>
        <source>XML: Invalid start extend attribute</source>
        <translation>XML: Geçersiz başa uzatma özniteliği</translation>
    </message>
    <message>
        <source>XML: Invalid stem type</source>
        <translation>XML: Geçersiz sap türü</translation>
    </message>
    <message>
        <source>XML: Invalid symbol scale factor</source>
        <translation>XML: Geçersiz sembol ölçek çarpanı</translation>
    </message>
    <message>
        <source>XML: Invalid symbol type</source>
        <translation>XML: Geçersiz sembol türü</translation>
    </message>
    <message>
        <source>XML: Invalid symbol x-offset</source>
        <translation>XML: Geçersiz sembol x kayması</translation>
    </message>
    <message>
        <source>XML: Invalid symbol y-offset</source>
        <translation>XML: Geçersiz sembol y kayması</translation>
    </message>
    <message>
        <source>XML: Invalid tempo data</source>
        <translation>XML: Geçersiz tempo verisi</translation>
    </message>
    <message>
        <source>XML: Invalid tie value</source>
        <translation>XML: Geçersiz bağ değeri</translation>
    </message>
    <message>
        <source>XML: Invalid tremolo value</source>
        <translation>XML: Geçersiz tremolo değeri</translation>
    </message>
    <message>
        <source>XML: Invalid tuning ID null</source>
        <translation>XML: Geçersiz akort kimliği (boş)</translation>
    </message>
    <message>
        <source>XML: Invalid tuning ID-1</source>
        <translation>XML: Geçersiz akort kimliği-1</translation>
    </message>
    <message>
        <source>XML: Invalid tuplet dividend</source>
        <translation>XML: Geçersiz düzensiz grup böleni</translation>
    </message>
    <message>
        <source>XML: Invalid tuplet divisor</source>
        <translation>XML: Geçersiz düzensiz grup bölümü</translation>
    </message>
    <message>
        <source>XML: Invalid visible state</source>
        <translation>XML: Geçersiz görünürlük durumu</translation>
    </message>
    <message>
        <source>XML: Invalid voice target</source>
        <translation>XML: Geçersiz ses hedefi</translation>
    </message>
    <message>
        <source>XML: Linked object reference not found</source>
        <translation>XML: Bağlı nesne başvurusu bulunamadı</translation>
    </message>
    <message>
        <source>XML: Misplaced accidental element</source>
        <translation>XML: Yanlış yerde arıza öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced bar element</source>
        <translation>XML: Yanlış yerde ölçü öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced bar group element</source>
        <translation>XML: Yanlış yerde ölçü grubu öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced bars element</source>
        <translation>XML: Yanlış yerde ölçüler öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced beam element</source>
        <translation>XML: Yanlış yerde kiriş öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced beam slot reference</source>
        <translation>XML: Yanlış yerde kiriş nota başvurusu</translation>
    </message>
    <message>
        <source>XML: Misplaced chord element</source>
        <translation>XML: Yanlış yerde akor öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced key signature element</source>
        <translation>XML: Yanlış yerde donanım öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced level element</source>
        <translation>XML: Yanlış yerde perde öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced lyrics element</source>
        <translation>XML: Yanlış yerde güfte öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced note element</source>
        <translation>XML: Yanlış yerde nota öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced staff element</source>
        <translation>XML: Yanlış yerde porte öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced staff group element</source>
        <translation>XML: Yanlış yerde porte grubu öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced staves element</source>
        <translation>XML: Yanlış yerde porteler öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced symbol element</source>
        <translation>XML: Yanlış yerde sembol öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced tempo element</source>
        <translation>XML: Yanlış yerde tempo öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced tuning element</source>
        <translation>XML: Yanlış yerde akort öğesi</translation>
    </message>
    <message>
        <source>XML: Misplaced tuning list</source>
        <translation>XML: Yanlış yerde akort listesi</translation>
    </message>
    <message>
        <source>XML: Misplaced voice element</source>
        <translation>XML: Yanlış yerde ses öğesi</translation>
    </message>
    <message>
        <source>XML: Missing frequency data</source>
        <translation>XML: Frekans verisi eksik</translation>
    </message>
    <message>
        <source>XML: Staves must be set up before bars</source>
        <translation>XML: Ölçülerden önce porteler kurulmalı</translation>
    </message>
    <message>
        <source>XML: Tempo mark already created</source>
        <translation>XML: Tempo işareti zaten oluşturulmuş</translation>
    </message>
    <message>
        <source>XML: Trailing grace note may not follow a leading grace note.</source>
        <translation>XML: Arkadan gelen çarpma notası öndeki bir çarpma notasını izleyemez.</translation>
    </message>
    <message>
        <source>XML: Tuning must be set up before bars</source>
        <translation>XML: Ölçülerden önce akort kurulmalı</translation>
    </message>
</context>
</TS>
