<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="en_US">
<context>
    <name>Archive</name>
    <message>
        <source>Archive</source>
        <translation>Arşiv</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Süzgeç</translation>
    </message>
    <message>
        <source>All Columns</source>
        <translation>Tüm Sütunlar</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dosya Adı</translation>
    </message>
    <message>
        <source>Open source folder</source>
        <translation>Kaynak klasörü aç</translation>
    </message>
    <message>
        <source>Update the archive database</source>
        <translation>Arşiv veritabanını güncelle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>folderDocuments</source>
        <translation>folderDocuments</translation>
    </message>
    <message>
        <source>folderKuvoArchive</source>
        <translation>folderKuvoArchive</translation>
    </message>
    <message>
        <source>folderSub</source>
        <translation>folderSub</translation>
    </message>
    <message>
        <source>fileName</source>
        <translation>fileName</translation>
    </message>
    <message>
        <source>fileExtension</source>
        <translation>fileExtension</translation>
    </message>
    <message>
        <source>fullName</source>
        <translation>fullName</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Başlık</translation>
    </message>
    <message>
        <source>Composer</source>
        <translation>Besteci</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>Akort</translation>
    </message>
    <message>
        <source>Rhythm</source>
        <translation>Ölçü</translation>
    </message>
    <message>
        <source>Lyricist</source>
        <translation>Güfteci</translation>
    </message>
    <message>
        <source>Sub Title</source>
        <translation>Alt Başlık</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Yazar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Açıklama</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Anahtar Kelimeler</translation>
    </message>
    <message>
        <source>Accidental
Symbol</source>
        <translation>Arıza
İşareti</translation>
    </message>
    <message>
        <source>Navigation
Symbol</source>
        <translation>Gezinme
İşareti</translation>
    </message>
    <message>
        <source>Timbre</source>
        <translation>Tını</translation>
    </message>
    <message>
        <source>Maqam</source>
        <translation>Makam</translation>
    </message>
    <message>
        <source>Usul</source>
        <translation>Usul</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Akış</translation>
    </message>
    <message>
        <source>Size
KB</source>
        <translation>Boyut
KB</translation>
    </message>
    <message>
        <source>commonDenominator</source>
        <translation>commonDenominator</translation>
    </message>
    <message>
        <source>Record Count: %1</source>
        <translation>Kayıt Sayısı: %1</translation>
    </message>
    <message>
        <source>Record Count: %1/%2</source>
        <translation>Kayıt Sayısı: %1/%2</translation>
    </message>
    <message>
        <source>Archive Database must be updated!</source>
        <translation>Arşiv veritabanı güncellenmelidir!</translation>
    </message>
    <message>
        <source>none</source>
        <translation>yok</translation>
    </message>
    <message>
        <source>Current database version: %1
New database version: %2</source>
        <translation>Geçerli veritabanı sürümü: %1
Yeni veritabanı sürümü: %2</translation>
    </message>
    <message>
        <source>The note is not in place!</source>
        <translation>Nota yerinde değil!</translation>
    </message>
    <message>
        <source>It may have been deleted or relocated.</source>
        <translation>Silinmiş ya da taşınmış olabilir.</translation>
    </message>
    <message>
        <source>The database will be updated. Do you want to continue?</source>
        <translation>Veritabanı güncellenecek. Devam etmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>The archive could not be updated!</source>
        <translation>Arşiv güncellenemedi!</translation>
    </message>
    <message>
        <source>Some files were listed with what could be read of them.</source>
        <translation>Bazı dosyalar yalnızca okunabilen bilgileriyle listelendi.</translation>
    </message>
    <message>
        <source>%1 database driver not found!</source>
        <translation>%1 veritabanı sürücüsü bulunamadı!</translation>
    </message>
    <message>
        <source>Folder '%1' can not be Created!</source>
        <translation>'%1' klasörü oluşturulamadı!</translation>
    </message>
    <message>
        <source>Database could not be opened!</source>
        <translation>Veritabanı açılamadı!</translation>
    </message>
    <message>
        <source>The folder '%1' could not be read.</source>
        <translation>'%1' klasörü okunamadı.</translation>
    </message>
    <message>
        <source>The update could not be started!</source>
        <translation>Güncelleme başlatılamadı!</translation>
    </message>
    <message>
        <source>The update could not be saved!</source>
        <translation>Güncelleme kaydedilemedi!</translation>
    </message>
    <message>
        <source>The file '%1' could not be read whole; it is listed with what could be read.</source>
        <translation>'%1' dosyası tümüyle okunamadı; okunabilen bilgileriyle listelendi.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>WT</source>
        <translation>BG</translation>
    </message>
    <message>
        <source>TT</source>
        <translation>TG</translation>
    </message>
    <message>
        <source>Error: [type:%1] %2</source>
        <translation>Hata: [tür:%1] %2</translation>
    </message>
    <message>
        <source>Table could not be dropped!</source>
        <translation>Tablo silinemedi!</translation>
    </message>
    <message>
        <source>Score table could not be created!</source>
        <translation>Score tablosu oluşturulamadı!</translation>
    </message>
    <message>
        <source>Params table could not be created!</source>
        <translation>Params tablosu oluşturulamadı!</translation>
    </message>
    <message>
        <source>Failed to write default values to Params table!</source>
        <translation>Params tablosuna varsayılan değerler yazılamadı!</translation>
    </message>
    <message>
        <source>Params table could not be updated!</source>
        <translation>Params tablosu güncellenemedi!</translation>
    </message>
    <message>
        <source>Record is not inserted!</source>
        <translation>Kayıt eklenemedi!</translation>
    </message>
</context>
<context>
    <name>SorvanelMain</name>
    <message>
        <source>The archive could not be opened because the database is incorrect!</source>
        <translation>Veritabanı hatalı olduğu için arşiv açılamadı!</translation>
    </message>
</context>
</TS>
