<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>QuitSaveDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Adsız</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 (%2 içinde)</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Değişiklikleri Kaydet</translation>
    </message>
    <message>
        <source>Do you want to save your changes to the scores listed below?</source>
        <translation>Aşağıdaki notalarda yaptığınız değişiklikleri kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>Select the scores you want to save. Changes in unselected scores will be lost.</source>
        <translation>Kaydetmek istediğiniz notaları seçin. Seçilmeyen notalardaki değişiklikler kaybolacak.</translation>
    </message>
    <message>
        <source>Discard All</source>
        <translation>Hiçbirini Kaydetme</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Save Selected</source>
        <translation>Seçilenleri Kaydet</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Tümünü Kaydet</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>Open Score</source>
        <translation>Nota Aç</translation>
    </message>
    <message>
        <source>All supported scores</source>
        <translation>Desteklenen tüm notalar</translation>
    </message>
    <message>
        <source>%1 score</source>
        <translation>%1 notası</translation>
    </message>
    <message>
        <source>STXT score</source>
        <translation>STXT notası</translation>
    </message>
    <message>
        <source>Kuvo-Alfa score</source>
        <translation>Kuvo-Alfa notası</translation>
    </message>
    <message>
        <source>MusicXML score</source>
        <translation>MusicXML notası</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Tüm dosyalar (*.*)</translation>
    </message>
    <message>
        <source>Open XML Score</source>
        <translation>XML Nota Aç</translation>
    </message>
    <message>
        <source>All supported XML scores</source>
        <translation>Desteklenen tüm XML notalar</translation>
    </message>
    <message>
        <source>Open KuvoAlpha File</source>
        <translation>KuvoAlpha Dosyası Aç</translation>
    </message>
    <message>
        <source>KuvoAlpha File</source>
        <translation>KuvoAlpha Dosyası</translation>
    </message>
    <message>
        <source>The score is too large to be opened again once it is saved.</source>
        <translation>Nota kaydedildikten sonra yeniden açılamayacak kadar büyük.</translation>
    </message>
    <message>
        <source>The score could not be opened again once it is saved.</source>
        <translation>Nota kaydedildikten sonra yeniden açılamaz.</translation>
    </message>
    <message>
        <source>Do you want to save it all the same?</source>
        <translation>Yine de kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>The score could not be saved.</source>
        <translation>Nota kaydedilemedi.</translation>
    </message>
    <message>
        <source>Files with the extension &quot;%1&quot; are score templates and are never overwritten. Save the score under another name.</source>
        <translation>&quot;%1&quot; uzantılı dosyalar nota şablonlarıdır ve üzerlerine asla yazılmaz. Notayı başka bir adla kaydedin.</translation>
    </message>
    <message>
        <source>This score was created with a newer version of %1. Are you sure you want to save to the same file?</source>
        <translation>Bu nota %1 programının daha yeni bir sürümüyle oluşturulmuş. Aynı dosyaya kaydetmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>If you save to the same file, information previously saved by a newer version may be lost.</source>
        <translation>Aynı dosyaya kaydederseniz daha yeni bir sürümün kaydettiği bilgiler kaybolabilir.</translation>
    </message>
    <message>
        <source>Save to the Same File</source>
        <translation>Aynı Dosyaya Kaydet</translation>
    </message>
    <message>
        <source>Save to a Different File</source>
        <translation>Başka Bir Dosyaya Kaydet</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Adsız</translation>
    </message>
    <message>
        <source>Save Score</source>
        <translation>Notayı Kaydet</translation>
    </message>
    <message>
        <source>Make sure the disk you are saving to has free space, and that you have the necessary permissions to save to the folder you have selected.</source>
        <translation>Kaydettiğiniz diskte boş yer olduğundan ve seçtiğiniz klasöre kaydetme izniniz olduğundan emin olun.</translation>
    </message>
    <message>
        <source>If you are overwriting a file, make sure it is not read-only or in use by another application.</source>
        <translation>Bir dosyanın üzerine yazıyorsanız dosyanın salt okunur olmadığından ve başka bir uygulama tarafından kullanılmadığından emin olun.</translation>
    </message>
    <message>
        <source>Do you want to export each page as a separate file?</source>
        <translation>Her sayfayı ayrı bir dosya olarak dışa aktarmak istiyor musunuz?</translation>
    </message>
    <message>
        <source>If you choose to export a separate file for each page, page numbers will be added to file names. Otherwise, the entire score will be exported to a single file.</source>
        <translation>Her sayfa için ayrı dosya seçerseniz dosya adlarına sayfa numaraları eklenir. Aksi halde notanın tamamı tek bir dosyaya aktarılır.</translation>
    </message>
    <message>
        <source>Export Pages Separately</source>
        <translation>Sayfaları Ayrı Aktar</translation>
    </message>
    <message>
        <source>Export to Single File</source>
        <translation>Tek Dosyaya Aktar</translation>
    </message>
    <message>
        <source>The PDF file could not be saved.</source>
        <translation>PDF dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>The PNG file could not be saved.</source>
        <translation>PNG dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>The JPEG file could not be saved.</source>
        <translation>JPEG dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>The BMP file could not be saved.</source>
        <translation>BMP dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>The SVG file could not be saved.</source>
        <translation>SVG dosyası kaydedilemedi.</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>PDF belgesi</translation>
    </message>
    <message>
        <source>PNG image</source>
        <translation>PNG resmi</translation>
    </message>
    <message>
        <source>JPEG image</source>
        <translation>JPEG resmi</translation>
    </message>
    <message>
        <source>Bitmap image</source>
        <translation>Bitmap resmi</translation>
    </message>
    <message>
        <source>Export SVG Image</source>
        <translation>SVG Resmi Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>SVG image</source>
        <translation>SVG resmi</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Resim Olarak Dışa Aktar</translation>
    </message>
    <message>
        <source>Print Score</source>
        <translation>Notayı Yazdır</translation>
    </message>
    <message>
        <source>You have entered an invalid page number or page range for printing.</source>
        <translation>Yazdırmak için geçersiz bir sayfa numarası veya sayfa aralığı girdiniz.</translation>
    </message>
    <message>
        <source>The score could not be printed.</source>
        <translation>Nota yazdırılamadı.</translation>
    </message>
    <message>
        <source>The current paper size is not large enough for this score.</source>
        <translation>Geçerli kâğıt boyutu bu nota için yeterince büyük değil.</translation>
    </message>
    <message>
        <source>Portions of the score may be displayed incorrectly. To fix this, use a larger paper size or smaller margins.</source>
        <translation>Notanın bazı bölümleri yanlış görüntülenebilir. Bunu düzeltmek için daha büyük bir kâğıt boyutu veya daha küçük kenar boşlukları kullanın.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Yoksay</translation>
    </message>
    <message>
        <source>Change Paper Size</source>
        <translation>Kâğıt Boyutunu Değiştir</translation>
    </message>
    <message>
        <source>You must add bars to the score before you can paste notes.</source>
        <translation>Nota yapıştırabilmek için önce notaya ölçü eklemelisiniz.</translation>
    </message>
</context>
<context>
    <name>ShiftNotesDialog</name>
    <message>
        <source>Shift Notes</source>
        <translation>Notaları Kaydır</translation>
    </message>
    <message>
        <source>Positive values shift notes upwards, while negative values shift downwards.</source>
        <translation>Pozitif değerler notaları yukarı, negatif değerler aşağı kaydırır.</translation>
    </message>
    <message>
        <source>Shift by:</source>
        <translation>Kaydırma miktarı:</translation>
    </message>
</context>
<context>
    <name>UpdateNotification</name>
    <message>
        <source>[EN]</source>
        <translation>[TR]</translation>
    </message>
    <message>
        <source>No updates available at this time.</source>
        <translation>Şu anda güncelleme yok.</translation>
    </message>
    <message>
        <source>You are already using the latest version of %1.</source>
        <translation>%1 programının en son sürümünü kullanıyorsunuz.</translation>
    </message>
    <message>
        <source>A new version of %1 is available.</source>
        <translation>%1 programının yeni bir sürümü var.</translation>
    </message>
    <message>
        <source>You can turn off this notification in Preferences.</source>
        <translation>Bu bildirimi Tercihler penceresinden kapatabilirsiniz.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Yoksay</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Daha Sonra Hatırlat</translation>
    </message>
    <message>
        <source>Update information cannot be retrieved at this time.</source>
        <translation>Güncelleme bilgisi şu anda alınamıyor.</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Lütfen daha sonra yeniden deneyin.</translation>
    </message>
</context>
</TS>
