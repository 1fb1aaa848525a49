<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>SymbolsDialog</name>
    <message>
        <source>Symbols</source>
        <translation>Semboller</translation>
    </message>
    <message>
        <source>Accidentals</source>
        <translation>Arızalar</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ad:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Değer:</translation>
    </message>
    <message>
        <source>c</source>
        <translation>c</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Ölçek:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Accidentals with a value of 0 cents act as natural signs.</source>
        <translation>Değeri 0 sent olan arızalar naturel işareti gibi davranır.</translation>
    </message>
    <message>
        <source>Drag an accidental to fine-tune its vertical position. Drag from its corner to adjust its scale.</source>
        <translation>Dikey konumunu ince ayarlamak için arızayı sürükleyin. Ölçeğini ayarlamak için köşesinden sürükleyin.</translation>
    </message>
    <message>
        <source>Acquire from Font...</source>
        <translation>Yazı Tipinden Al...</translation>
    </message>
    <message>
        <source>Acquire from SVG...</source>
        <translation>SVG'den Al...</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Çoğalt</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>İçe Aktar...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Dışa Aktar...</translation>
    </message>
    <message>
        <source>Drag accidentals to change their order in the toolstrip.</source>
        <translation>Araç şeridindeki sıralarını değiştirmek için arızaları sürükleyin.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>natural</source>
        <translation>naturel</translation>
    </message>
    <message>
        <source>New Accidental</source>
        <translation>Yeni Arıza</translation>
    </message>
    <message>
        <source>(Copy)</source>
        <translation>(Kopya)</translation>
    </message>
    <message>
        <source>1 note of the score</source>
        <translation>notanın 1 notası</translation>
    </message>
    <message>
        <source>%1 notes of the score</source>
        <translation>notanın %1 notası</translation>
    </message>
    <message>
        <source>the key signature of the tuning &quot;%1&quot;</source>
        <translation>&quot;%1&quot; akordunun donanımı</translation>
    </message>
    <message>
        <source>the key map of the tuning &quot;%1&quot;</source>
        <translation>&quot;%1&quot; akordunun tuş haritası</translation>
    </message>
    <message>
        <source>The accidental %1 cannot be removed because the score still uses it.</source>
        <translation>%1 arızası kaldırılamaz, çünkü nota onu hâlâ kullanıyor.</translation>
    </message>
    <message>
        <source>%1 accidental</source>
        <translation>%1 arızası</translation>
    </message>
    <message>
        <source>Export Accidental</source>
        <translation>Arızayı Dışa Aktar</translation>
    </message>
    <message>
        <source>The accidental file could not be exported.</source>
        <translation>Arıza dosyası dışa aktarılamadı.</translation>
    </message>
    <message>
        <source>The accidental file could not be opened.</source>
        <translation>Arıza dosyası açılamadı.</translation>
    </message>
    <message>
        <source>The accidental file could not be imported.</source>
        <translation>Arıza dosyası içe aktarılamadı.</translation>
    </message>
    <message>
        <source>The selected accidental file is empty.</source>
        <translation>Seçilen arıza dosyası boş.</translation>
    </message>
    <message>
        <source>Do you want to replace the accidental %1 %2 in your score with %3 %4 from %5?</source>
        <translation>Notanızdaki %1 %2 arızasını %5 dosyasındaki %3 %4 ile değiştirmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>The two accidentals share the same reference number. Replacing the accidental in your score will update all of its copies in use.</source>
        <translation>İki arızanın başvuru numarası aynı. Notanızdaki arızayı değiştirmek, kullanımdaki bütün kopyalarını günceller.</translation>
    </message>
    <message>
        <source>Import %1 %2</source>
        <translation>%1 %2 İçe Aktar</translation>
    </message>
    <message>
        <source>Import All</source>
        <translation>Tümünü İçe Aktar</translation>
    </message>
    <message>
        <source>Keep %1 %2</source>
        <translation>%1 %2 Kalsın</translation>
    </message>
    <message>
        <source>Cancel All</source>
        <translation>Tümünü İptal Et</translation>
    </message>
    <message>
        <source>SVG files</source>
        <translation>SVG dosyaları</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tüm dosyalar</translation>
    </message>
    <message>
        <source>Open SVG File</source>
        <translation>SVG Dosyası Aç</translation>
    </message>
    <message>
        <source>The SVG file could not be opened.</source>
        <translation>SVG dosyası açılamadı.</translation>
    </message>
    <message>
        <source>The file you have selected is not a valid SVG file.</source>
        <translation>Seçtiğiniz dosya geçerli bir SVG dosyası değil.</translation>
    </message>
    <message>
        <source>%1 was unable to create a glyph from the selected font.</source>
        <translation>%1 seçilen yazı tipinden bir glif oluşturamadı.</translation>
    </message>
</context>
<context>
    <name>FontSymbolDialog</name>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Acquire From Font</source>
        <translation>Yazı Tipinden Al</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Yazı tipi:</translation>
    </message>
    <message>
        <source>Character Range:</source>
        <translation>Karakter Aralığı:</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Import Accidental</source>
        <translation>Arıza İçe Aktar</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 dosyaları</translation>
    </message>
    <message>
        <source>%1 accidentals</source>
        <translation>%1 arızaları</translation>
    </message>
</context>
</TS>
