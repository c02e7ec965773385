# The News and Databases tabs and the application info.
target_sources(vornalix_screens PRIVATE
    info/screens/news_text.cpp
    info/screens/news_card_delegate.cpp
    info/screens/news_card_list.cpp
    info/screens/full_news_dialog.cpp
    info/screens/news_screen.cpp
    info/screens/count_card_widget.cpp
    info/screens/info_screen.cpp
    info/screens/info_row_card.cpp
    info/screens/appinfo_screen.cpp
)
