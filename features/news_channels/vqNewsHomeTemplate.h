#pragma once

#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class CLCImage;
class CLCScrollView;
class vqJson;

// A channel's home page laid out on one of its three templates: the sections of the template's scroll
// view with their text fields, pictures, picture areas and decorations, numbered in the order that names
// the page document's "edit%d" and "image%d" members. The editor and the column home both fill it from
// the stored page; only the editor writes one. UI thread only.
class vqNewsHomeTemplate {
public:
    enum Type { kOne = 1024, kTwo = 2048, kThree = 3072 };
    enum class Kind { Fixed, Growing, Long, Short };
    static constexpr int kLongChars = 240;
    static constexpr int kShortLength = 8;
    static constexpr const char* kScrollName = "ScrollView_18";
    // The home-page column is read by everybody.
    static constexpr int kAllReaders = 7;

    struct Field {
        CLCEdit* edit = nullptr;
        CLCBase* section = nullptr;
        CLCBase* pencil = nullptr;
        Kind kind = Kind::Fixed;
        float initialHeight = 0;
    };
    struct Picture {
        CLCImage* image = nullptr;
        CLCBase* area = nullptr;
        // What the picture holds for the page: the stored address, or the reference of its upload copy.
        std::string reference;
        // A picture picked on this screen, not yet uploaded.
        std::string pickedFile;
    };

    // The layout of a template type; null for any other type.
    static const char* LayoutOf(int type);
    // The "RscStrings" key of the template's name.
    static const char* TitleOf(int type);
    // The key-value store's key of a channel's page.
    static std::string PageKey(int channelId);

    // Finds the template's controls in its scroll view and gives the fields their limits; false (nothing
    // kept) when the type is unknown or a control is missing.
    bool Collect(int type, CLCScrollView* view);
    int GetType() const { return m_nType; }
    CLCScrollView* GetView() const { return m_pView; }
    std::vector<Field>& Fields() { return m_fields; }
    std::vector<Picture>& Pictures() { return m_pictures; }
    const std::vector<CLCBase*>& Decorations() const { return m_decorations; }

    // Texts and pictures of a stored page; missing members empty the field or the picture, a picture of
    // one blank keeps the template's own. Texts are shown as typed, addresses only as outside references.
    void Fill(vqJson* page);
    // The page document of what the template holds now.
    std::string Write();
    // Areas and decorations shown, fields taking input, or all of it off.
    void SetEditable(bool editable);
    // A growing field follows its text, never lower than the template made it; its section follows.
    void Grow(Field& field);
    // Which field or picture area a node is; -1 for none.
    int FieldOf(const CLCBase* node) const;
    int PictureOfArea(const CLCBase* node) const;
    // Lays the sections out from the top in the template's order, then the spacer while it is shown.
    void Stack();
    void SetSpacer(CLCBase* spacer) { m_pSpacer = spacer; }

private:
    static void SetFieldEditable(CLCEdit* edit, bool editable);

    int m_nType = 0;
    CLCScrollView* m_pView = nullptr;
    std::vector<CLCBase*> m_sections;
    std::vector<Field> m_fields;
    std::vector<Picture> m_pictures;
    std::vector<CLCBase*> m_decorations;
    CLCBase* m_pSpacer = nullptr;
};
