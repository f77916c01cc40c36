#pragma once
// A saved-state store that passes everything through to the real one and prints each saved money total,
// for tools and tests that check what a run had saved when it was stopped. A lower total is printed before it
// is written and a higher one after, so the value on disk is never below the last one printed, whenever the
// program dies.
#include <memory>
#include <string>

#include "engine/save/PreferenceStore.h"

namespace app {

class SaveReporter : public eng::PreferenceStore {
public:
    explicit SaveReporter(std::shared_ptr<eng::PreferenceStore> store);

    void SetInt(const std::string& key, std::int32_t value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetFloat(const std::string& key, float value) override { store_->SetFloat(key, value); }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return store_->GetFloat(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        store_->SetString(key, value);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return store_->GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return store_->HasKey(key); }
    void DeleteKey(const std::string& key) override { store_->DeleteKey(key); }
    void DeleteAll() override { store_->DeleteAll(); }
    void Flush() override { store_->Flush(); }
    eng::SaveStatus saveStatus() const override { return store_->saveStatus(); }

    const eng::PreferenceStore& inner() const { return *store_; }

private:
    static void Print(std::int32_t money);

    std::shared_ptr<eng::PreferenceStore> store_;
};

}  // namespace app
