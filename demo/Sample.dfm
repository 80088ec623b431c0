object Form2: TForm2
  Left = 295
  Top = 122
  BorderStyle = bsDialog
  Caption = 'Form2'
  ClientHeight = 423
  ClientWidth = 632
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object QvSpeedButton47: TQvSpeedButton
    Left = 24
    Top = 80
    Width = 150
    Height = 60
    Caption = 'This text is too long for a "normal" button...'
    Glyph.Data = {
      76010000424D7601000000000000760000002800000020000000100000000100
      0400000000000001000000000000000000000000000000000000000000000000
      80000080000000808000800000008000800080800000C0C0C000808080000000
      FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
      0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
      0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
      000DD88888888888888FD088888888888800D888888888888888D07777777777
      9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
      FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
      0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
      0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
      0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
    NumGlyphs = 2
    WordWrap = True
  end
  object QvSpeedButton48: TQvSpeedButton
    Left = 23
    Top = 152
    Width = 150
    Height = 60
    Caption = 'This text is too long for a "normal" button...'
    Glyph.Data = {
      76010000424D7601000000000000760000002800000020000000100000000100
      0400000000000001000000000000000000000000000000000000000000000000
      80000080000000808000800000008000800080800000C0C0C000808080000000
      FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
      0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
      0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
      000DD88888888888888FD088888888888800D888888888888888D07777777777
      9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
      FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
      0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
      0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
      0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
    Layout = blGlyphRight
    NumGlyphs = 2
    WordWrap = True
  end
  object QvSpeedButton49: TQvSpeedButton
    Left = 22
    Top = 224
    Width = 150
    Height = 60
    Alignment = taCenter
    Caption = 'This text is too long for a "normal" button...'
    Glyph.Data = {
      76010000424D7601000000000000760000002800000020000000100000000100
      0400000000000001000000000000000000000000000000000000000000000000
      80000080000000808000800000008000800080800000C0C0C000808080000000
      FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
      0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
      0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
      000DD88888888888888FD088888888888800D888888888888888D07777777777
      9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
      FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
      0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
      0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
      0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
    Layout = blGlyphTop
    NumGlyphs = 2
    WordWrap = True
  end
  object QvSpeedButton50: TQvSpeedButton
    Left = 21
    Top = 296
    Width = 150
    Height = 60
    Alignment = taCenter
    Caption = 'This text is too long for a "normal" button...'
    Glyph.Data = {
      76010000424D7601000000000000760000002800000020000000100000000100
      0400000000000001000000000000000000000000000000000000000000000000
      80000080000000808000800000008000800080800000C0C0C000808080000000
      FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
      0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
      0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
      000DD88888888888888FD088888888888800D888888888888888D07777777777
      9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
      FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
      0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
      0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
      0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
    Layout = blGlyphBottom
    NumGlyphs = 2
    WordWrap = True
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 120
    Height = 423
    Align = alLeft
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Color = 14603222
    TabOrder = 0
    object QvSpeedButton1: TQvSpeedButton
      Left = 0
      Top = 0
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'QvSpeedButton'
      Color = 14935011
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      ParentColor = False
    end
    object QvSpeedButton2: TQvSpeedButton
      Left = 0
      Top = 23
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Why I made it'
      ColorWhenDown = 11899524
      Down = True
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
    object QvSpeedButton3: TQvSpeedButton
      Tag = 1
      Left = 0
      Top = 46
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Standard features'
      ColorWhenDown = 11899524
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
    object QvSpeedButton4: TQvSpeedButton
      Tag = 2
      Left = 0
      Top = 69
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Color games...'
      ColorWhenDown = 11899524
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
    object QvSpeedButton5: TQvSpeedButton
      Left = 0
      Top = 138
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'QvButton'
      Color = 14935011
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      ParentColor = False
    end
    object QvSpeedButton6: TQvSpeedButton
      Tag = 4
      Left = 0
      Top = 161
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Introduction'
      ColorWhenDown = 11899524
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
    object QvSpeedButton32: TQvSpeedButton
      Tag = 3
      Left = 0
      Top = 92
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Word wrapping'
      ColorWhenDown = 11899524
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
    object QvSpeedButton63: TQvSpeedButton
      Tag = 5
      Left = 0
      Top = 115
      Width = 116
      Height = 23
      Align = alTop
      Caption = 'Shapes'
      ColorWhenDown = 11899524
      Flat = True
      GroupIndex = 1
      HotTrackColor = 13218477
      HotTrackFont.Charset = DEFAULT_CHARSET
      HotTrackFont.Color = clWindowText
      HotTrackFont.Height = -11
      HotTrackFont.Name = 'MS Sans Serif'
      HotTrackFont.Style = []
      LightColor = clBlack
      SlowDecease = True
      Style = bsEncarta
      OnClick = BtnClick
      OnMouseUp = NavigationMouseUp
    end
  end
  object Panel2: TPanel
    Left = 120
    Top = 0
    Width = 512
    Height = 423
    Align = alClient
    BevelOuter = bvNone
    Color = 14935011
    TabOrder = 1
    object Panel3: TPanel
      Left = 0
      Top = 0
      Width = 512
      Height = 30
      Align = alTop
      Alignment = taLeftJustify
      BevelOuter = bvNone
      Caption = '  QvSpeedButton - Why I made it'
      Color = 14603222
      Font.Charset = DEFAULT_CHARSET
      Font.Color = clBlack
      Font.Height = -16
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
      TabOrder = 0
    end
    object Notebook1: TNotebook
      Left = 0
      Top = 30
      Width = 512
      Height = 393
      Align = alClient
      Color = 14935011
      ParentColor = False
      TabOrder = 1
      object TPage
        Left = 0
        Top = 0
        Caption = 'Whymade'
        object Panel8: TPanel
          Left = 0
          Top = 0
          Width = 272
          Height = 393
          Align = alClient
          BevelOuter = bvNone
          BorderWidth = 6
          ParentColor = True
          TabOrder = 2
          object Memo1: TMemo
            Left = 6
            Top = 6
            Width = 260
            Height = 381
            AccessibleName = 'Why I made it'
            Align = alClient
            BorderStyle = bsNone
            Lines.Strings = (
              'I wrote QvSpeedButton because the stock'
              'speed button of the class library, which'
              'you see in the column on the right, fell'
              'short of the user interface I needed for'
              'my programs. Along the way it gained the'
              'features I had wished for for years.'
              ''
              'The stock button knows no colours for its'
              'border. Once it is down and the mouse has'
              'left it, it shows the wrong colours. And'
              'its caption cannot be aligned to the left,'
              'to the right or to the centre.'
              ''
              'Nor does the stock button offer any way'
              'to build the flat, coloured bsEncarta look'
              'that so many programs wear today.'
              ''
              'So I did not derive from the stock button'
              'but wrote QvSpeedButton from scratch on'
              'TGraphicControl. Later I added QvButton,'
              'a focusable button with the same look'
              'that you can press from the keyboard. It'
              'takes the place of the stock push buttons'
              'of the class library.')
            ParentColor = True
            ReadOnly = True
            TabOrder = 0
          end
        end
        object Panel4: TPanel
          Left = 272
          Top = 0
          Width = 120
          Height = 393
          Align = alRight
          BevelOuter = bvNone
          BorderWidth = 6
          Caption = 'Panel3'
          ParentColor = True
          TabOrder = 0
          object Panel5: TPanel
            Left = 6
            Top = 6
            Width = 108
            Height = 381
            Align = alClient
            BevelOuter = bvNone
            BorderStyle = bsSingle
            Color = clGray
            TabOrder = 0
            object QvSpeedButton7: TQvSpeedButton
              Left = 0
              Top = 0
              Width = 104
              Height = 24
              Align = alTop
              Alignment = taCenter
              Caption = 'Stock SpeedButton'
              Color = 14935011
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              ParentColor = False
            end
            object SpeedButton1: TSpeedButton
              Left = 0
              Top = 24
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 1'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton2: TSpeedButton
              Left = 0
              Top = 48
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 2'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton3: TSpeedButton
              Left = 0
              Top = 72
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 3'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton4: TSpeedButton
              Left = 0
              Top = 96
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 4'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton5: TSpeedButton
              Left = 0
              Top = 120
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 5'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton6: TSpeedButton
              Left = 0
              Top = 144
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 6'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton7: TSpeedButton
              Left = 0
              Top = 168
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 7'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton8: TSpeedButton
              Left = 0
              Top = 192
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 8'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton9: TSpeedButton
              Left = 0
              Top = 216
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 9'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
            object SpeedButton10: TSpeedButton
              Left = 0
              Top = 240
              Width = 104
              Height = 24
              GroupIndex = 2
              Caption = 'Button 10'
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
            end
          end
        end
        object Panel6: TPanel
          Left = 392
          Top = 0
          Width = 120
          Height = 393
          Align = alRight
          BevelOuter = bvNone
          BorderWidth = 6
          ParentColor = True
          TabOrder = 1
          object Panel7: TPanel
            Left = 6
            Top = 6
            Width = 108
            Height = 381
            Align = alClient
            BevelOuter = bvNone
            BorderStyle = bsSingle
            Color = clGray
            TabOrder = 0
            object QvSpeedButton8: TQvSpeedButton
              Left = 0
              Top = 0
              Width = 104
              Height = 24
              Align = alTop
              Alignment = taCenter
              Caption = 'QvSpeedButton'
              Color = 14935011
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              ParentColor = False
            end
            object QvSpeedButton13: TQvSpeedButton
              Left = 0
              Top = 24
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 1'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton12: TQvSpeedButton
              Left = 0
              Top = 48
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 2'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton11: TQvSpeedButton
              Left = 0
              Top = 72
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 3'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton10: TQvSpeedButton
              Left = 0
              Top = 96
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 4'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton9: TQvSpeedButton
              Left = 0
              Top = 120
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 5'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton24: TQvSpeedButton
              Left = 0
              Top = 144
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 6'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton25: TQvSpeedButton
              Left = 0
              Top = 168
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 7'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton26: TQvSpeedButton
              Left = 0
              Top = 192
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 8'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton27: TQvSpeedButton
              Left = 0
              Top = 216
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 9'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
            object QvSpeedButton28: TQvSpeedButton
              Left = 0
              Top = 240
              Width = 104
              Height = 24
              Align = alTop
              Caption = 'Button 10'
              Color = clGray
              Flat = True
              Glyph.Data = {
                F6000000424DF600000000000000760000002800000010000000100000000100
                0400000000008000000000000000000000000000000000000000000000000000
                80000080000000808000800000008000800080800000C0C0C000808080000000
                FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00777777777777
                7777777777770777777777777777007777777777777706077777777777770660
                7777770000000E6607777706666666666077770EEEEEEEEEE607770EEEEEEEEE
                EE07770FFFFFFFEEE077770000000FEE0777777777770FE07777777777770F07
                7777777777770077777777777777077777777777777777777777}
              GroupIndex = 1
              HotTrackColor = 10592673
              HotTrackFont.Charset = DEFAULT_CHARSET
              HotTrackFont.Color = clWindowText
              HotTrackFont.Height = -11
              HotTrackFont.Name = 'MS Sans Serif'
              HotTrackFont.Style = []
              NumGlyphs = 1
              ParentColor = False
            end
          end
        end
      end
      object TPage
        Left = 0
        Top = 0
        Caption = 'Stanfeat'
        object GroupBox5: TGroupBox
          Left = 20
          Top = 20
          Width = 309
          Height = 93
          Caption = 'Glyph and layout...'
          TabOrder = 3
          object QvSpeedButton35: TQvSpeedButton
            Left = 8
            Top = 20
            Width = 60
            Height = 60
            Alignment = taCenter
            Caption = 'Left'
            Glyph.Data = {
              76010000424D7601000000000000760000002800000020000000100000000100
              0400000000000001000000000000000000000000000000000000000000000000
              80000080000000808000800000008000800080800000C0C0C000808080000000
              FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
              0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
              0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
              000DD88888888888888FD088888888888800D888888888888888D07777777777
              9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
              FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
              0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
              0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
              0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            NumGlyphs = 2
          end
          object QvSpeedButton36: TQvSpeedButton
            Left = 82
            Top = 20
            Width = 60
            Height = 60
            Alignment = taCenter
            Caption = 'Right'
            Glyph.Data = {
              76010000424D7601000000000000760000002800000020000000100000000100
              0400000000000001000000000000000000000000000000000000000000000000
              80000080000000808000800000008000800080800000C0C0C000808080000000
              FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
              0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
              0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
              000DD88888888888888FD088888888888800D888888888888888D07777777777
              9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
              FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
              0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
              0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
              0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            Layout = blGlyphRight
            NumGlyphs = 2
          end
          object QvSpeedButton38: TQvSpeedButton
            Left = 155
            Top = 20
            Width = 60
            Height = 60
            Alignment = taCenter
            Caption = 'Top'
            Glyph.Data = {
              76010000424D7601000000000000760000002800000020000000100000000100
              0400000000000001000000000000000000000000000000000000000000000000
              80000080000000808000800000008000800080800000C0C0C000808080000000
              FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
              0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
              0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
              000DD88888888888888FD088888888888800D888888888888888D07777777777
              9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
              FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
              0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
              0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
              0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            Layout = blGlyphTop
            NumGlyphs = 2
          end
          object QvSpeedButton37: TQvSpeedButton
            Left = 229
            Top = 20
            Width = 60
            Height = 60
            Alignment = taCenter
            Caption = 'Bottom'
            Glyph.Data = {
              76010000424D7601000000000000760000002800000020000000100000000100
              0400000000000001000000000000000000000000000000000000000000000000
              80000080000000808000800000008000800080800000C0C0C000808080000000
              FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
              0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
              0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
              000DD88888888888888FD088888888888800D888888888888888D07777777777
              9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
              FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
              0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
              0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
              0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            Layout = blGlyphBottom
            NumGlyphs = 2
          end
        end
        object GroupBox4: TGroupBox
          Left = 340
          Top = 20
          Width = 129
          Height = 93
          Caption = 'Flat'
          TabOrder = 2
          object QvSpeedButton22: TQvSpeedButton
            Left = 13
            Top = 24
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Yes'
            Flat = True
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
          object QvSpeedButton23: TQvSpeedButton
            Left = 13
            Top = 52
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'No'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
        end
        object GroupBox1: TGroupBox
          Left = 20
          Top = 128
          Width = 169
          Height = 120
          Caption = 'Alignment'
          TabOrder = 0
          object QvSpeedButton14: TQvSpeedButton
            Left = 29
            Top = 24
            Width = 100
            Height = 23
            Caption = 'Left justified'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
          object QvSpeedButton15: TQvSpeedButton
            Left = 29
            Top = 52
            Width = 100
            Height = 23
            Alignment = taRightJustify
            Caption = 'Right justified'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
          object QvSpeedButton16: TQvSpeedButton
            Left = 29
            Top = 80
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Centered'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
        end
        object GroupBox6: TGroupBox
          Left = 196
          Top = 128
          Width = 129
          Height = 93
          Caption = 'Transparency'
          TabOrder = 4
          object Image2: TImage
            Left = 2
            Top = 15
            Width = 125
            Height = 76
            AccessibleName = 'Clouds behind the transparent buttons'
            Align = alClient
            Picture.Data = {
              07544269746D617036280000424D362800000000000036040000280000006000
              0000600000000100080000000000002400000000000000000000000000000000
              0000F3D4BB00F3D3B900F2D1B700F2D0B500F1CEB200F1CDB000F1CCAF00F1CC
              AE00F0CAAB00F0C8A900F0C9AA00F0C8A800F1CBAE00F2D2B900F2D1B600F2CF
              B400F2CFB300F0CBAD00F3D5BD00F4D8C200F4D9C300F4D8C100F4DAC400F5DC
              C800F6DECB00F6E1D000F6DFCD00F6DECC00F6DECA00F7E1D100F8E6D800F8E7
              D900F7E4D500F7E2D100F6E0CE00F6DFCC00F3D4BC00F2D2B800F1CEB100F0CB
              AC00F4D7C000F5DAC500F5DDCA00F6E0CF00F5DDC900F7E5D500F5DBC700F3D6
              BE00F3D3BA00F0CAAC00F4D9C400F6E1CF00F7E3D300F7E2D200F5DBC600F4D6
              BF00F7E4D400F8E5D600F4D7BF00F8E6D700F8E7DA00F8E8DA00F9E9DC00F9EA
              DE00F8E8DC00F8E5D700F9EBDF00F9E9DD00F8E8DB00F9ECE100F9EBE000FAED
              E200FAEFE600FAECE200FAEEE400FAEFE700FAEDE300FAEEE500FBF1E900FBF2
              EA00FAF0E700FBF0E800FBF3EC00FCF5EF00FBF3ED00FBF2EB00FCF5F000FDF8
              F400FDF8F500FCF4EE00FCF6F100FDFAF700FDF9F600FCF4ED00FCF7F200FCF7
              F300FEFBF900FEFDFC00FFFFFF00FEFEFE00FEFCFB00FDFAF800FEFCFA00FEFE
              FD00FDFBF800FEFBFA0000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              000000300203040506073109090A090B0B0B0B0B0C04030230250203100E0310
              101010260507090B0B0B0B0B0B0B0B0B090A0B0B0B0B0B0B0B0B0B0B0B0B0B11
              050C07030D0D1213131329171B1D1D1A1B181B231D1E3C39352B23181B1A1C13
              120000300D0E10050C270A0B093127090B0B0B0B2707060503020D0E100F0F0F
              0303030511270B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B09
              08080805030D123715362A182B34341A18231A231D1F3C2D21182C2A1716132F
              24003A372F2430020405270A0A2711080B0B0B0B0A0A0A310503020F0404040F
              0E020204270A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B2710012F3A132E181A1D2D2D191A2B3333351E1E38191C1717293A1212
              123A36323213131312030507110808310B0B0B0B090B0B0B270F0E0F04060526
              0325250E050A0B0B090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B27032415162936171A3538382133343820392D3433232318291528372F
              1536361432143229280D0F04050C1107310B0B0A0A0B0B0B0A26100405070504
              0E30000D100C310705050C310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B110E12131616162E18193438342120393941381D1A2A1C2C323A372F37
              133613122F37373712240D0E0F04040F04050506270A0B093131270C0C060403
              302F2F300305060410040505310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0A
              312727110F1213281514362E1B3520382041412038341D33183629161312123A
              15142F0D0D0100122813372400303000010D0D0F06270A0A2731110C11060425
              3732323A30020E25250E0F1026110B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0911
              062626050F002F12371332322E1A1D342D1F1F2D34352B1A2C16162932282815
              283A0002020D001417363216321313153A3A2F0E05110A092705040405070437
              171B1817143A37152812010E10050B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B3127
              06041002013024123715131514172335413D3D39382123361313141414321614
              2812243030002F36182C3636363629161413150D040627310503250203030D16
              1A1D1D222C291636291512250305090B0B0B0B0B0B0B0B0B0B0B0B0B0B310605
              040E0200122412372828152813362A1920414134212B2A143A28131314293629
              131237322929362C1B18173636171717363213000E0426260300121237322E17
              1B3319191A2A172A2E28002510080B0B0B0B0B0B0B0B0B0B0B0B0B0B27040E00
              2F1513131528151413121213321429231D211D2B1A231713373A15151417181C
              3637361B1A1A1A23231817362E2A2C2C1736293A300D2525303713292A1D3433
              2B2B33211D2B231B17131202060B0B0B0B0B0B0B0B0B0B0B0B08070610303732
              2E2C2C172E362E2E29372F133213322A23231B1C2A2A3615373A1514361A1D1D
              222E21343434211A181736171C1B1C17172C17132F15151212142E22383B1F41
              341D1D3434381D2C29292803310B0B0B0B0B0B0B0B0B0B0B0B11050F30162A1B
              22231B2A2A1A1A1B17163216163232292E172E2E36362916321514171B212D41
              2D353C3C1F1E391D1A1C1718231A1C172E17171328163616361819413E3F423E
              1F2020414139351716163A03310B0B0B0B0B0B0B0B0B0B0B0A040E0D3A181935
              3834212B22353533182E36362932133232141414141616362914292A332D3D43
              3E3C464546433D2D351D2B2B1A1B2C361616291616361C1D203B3D3F454D4D45
              3F403E463F1E35182913120204110A0B0B0B0B0B0B0B0B0B0500373A36333820
              393B4121212038351A36292E2E1413291612242F3A13143636292E1C193B3F47
              4C46504E4B4C423D412D341D181732153A3A2813361C1D1F42474D484848484A
              4A4C4A48493D3423361524250F04050A0A110C110A0B0B27103714291C343B3B
              41412D34383B41201D2A171B182E1636133025001215132936292E1C1D1F4648
              4E50565955514A3F443C4119171312121230003A362B393F4D525353554A4C50
              554F4F51473C3433171500020F031006060505050C311105023A161821414440
              1F3435413C3C3B2D35221A213533181412010D302437151616131617333B4650
              5256565D55514A423E443B1D172824121230003A3633413F4B595A56554C4751
              5252554E4C4420191713122502020E04040F030F0405040300132E332D3D3F3F
              402D2D443F43441F2D351D3838352229370000242F3A153216142917331E4648
              5556514D4C49464546403B352A3A003737121215362220434A52565D4E45464A
              4E555555483F3B22361437121200000100122F120030001213361C341F443F40
              3D40434245463F433D413419332B1B171437123A131515151336172C2B1F4649
              4D514542433E443F3F443B341B132F283A373A133623341F4650554E4A3F3F45
              484F554E4A3F1F332A1729161614132815163636291629362E2C1A203D404340
              443F42464946423F3C2D351A1A221B2C29132813132837372836171723413E43
              42453E403D3D1E1E1F1F39211829151212281314361B19353B4346453F43433F
              4C55554D463F3D20212122231B1C2C29292A1B2222181B1A1A1A1D2D3D3D403E
              40433F494A4A473F1F34331A22221B2A36161413152F12122F1532292A21411E
              3D3E3C3C1F1F412D3B1F4135232E132F243A131436182B33381F40403C3D4440
              454E4E47423F433C1E1F39343421331818332134352B331D1D1D381E3E40433F
              3E3E4346474C493F3C381D331D19331A1C2A173616282F2F3A1514161733202D
              3B1F1F40441F41342D3D3C41342317131201001536182B343B443E1F41411F3F
              4547493F3E3F423F42463E412D392038342D39383533332134201F3F46454949
              45464243404444433E443B2D2D20341D19341D1B171328162914321617223434
              2D3B3D3E441F4134381F1F41201918161202253729182235393C401F1E3C4046
              47454643443F46494A4849403D443C3C3C3D443B342B2B344140464747494747
              4A4D4A463E1E1F3F46493F441F3B412D203B2D332A161316291416162E1A2134
              2D1F3E1F41392D34342D2D3834211A2E3701303729171C1A1D413C443E3F464A
              4D4A47423E44434748504A3F3E423F42424646433B332B351F474B4A45454949
              484F55554A4444494B504C3F4444403E401F2D2B2A2E32151513162E2C333434
              4140401F413B4120203939414120211C13122F322C18232B351E443E3F3F464A
              4D4A4A463E3D434A50504A4642454645454947463D34352D3E484F504A4D484B
              555353564F46424B4F4F484643433F3F433C391D1B1716131332361718193438
              1E401E4440434340401F3C42463F1F222913321B1922221D343B3C3D40443E42
              49484D3F443D3F484E4A474A4A494646463F42453F3C1F3C3F47505555525453
              5A5A5E5F594B484F55504C453F3E4044441F4139212C36172C2A18232B34393C
              401E2D3D43424646453F464D484C42201A2A1B342D21191D3520393941411E3E
              454B48463E4042504E4A494A453F40433F433F454643433E3F464D55535E5758
              5C58585B57595259544B47463F4040403E403C3C20232C1B2323223321201E44
              44391F1F443F46474D4A4D4E4E5148463D38203D441F392119353421342D4144
              454A4A47463F45504E48473F3C20341E3E42464642403E4645464A4F565B6066
              6665686764575A5A5D5548453F3E434647463E444134331A231B1A1934393C3D
              3C1F1F1E3D3F454A504E4E525454525147433F474742402D34383834383B1F43
              494A4A4A454649504E48473F1F3834413D3F464642403F494C4948525E696167
              676461626265575A59554B453F403E464746433D39381D1A231B221D34413C1F
              1E1F34343B3F46464A52595D535653554B4B4E4F4E4A4644412D391E3D433F46
              4C4945454546454A4B4B4A473F3C41413B1F443E3F464745454C515D57606464
              6466616262605756545451453E1E1E404249423C2034191C2A1C2335201E3D20
              343435352D403F3F454E52595E57585652525956565250453E1E1F403F464545
              463E3E3F46454C4B4E4F514846441E392D2D4140464A4B4A4A4D4F535C616361
              646966626368575659534E453D2D201E4349421E34191A2C2A181A34203B1F34
              212121342D413C403F4A50535C68695C5A5956575857534E47443D403F424642
              3E3D3D3F474B4E5D5A5E534B463C41392021343E4C5155554E4E5D5F69626262
              62696967615B575A56534E421E3834203C423E202B1A181B222B1D3838343834
              212135342D3B3D43464C4B535B69665C5A5953575858564F4C403D3E3F464642
              3E44443F474B4E595A5F53483F1F39392035383E4C5155554F4E595764626262
              626666676165575A56534E423B3434381E3F44342223181B2B19213838353434
              3435412D1E42474A4A4A48545760695F59525D535A5A5951494343424750514A
              49494945474A4B55525251421F4120411E1F3D3E46484E4E4E4E595C64616262
              6267676267695C56595451423B351D342D39341D1A23182A1B35383838203920
              2D41443C3E4C484B4A494A555A5C5C535555525D535A534F4A46464C51535354
              5252524E50484D4B4D47423B383434393D433F433F494D504E4F595865656961
              6362626263665C565D524B421E34213535191A231A2B221B232134343434382D
              1F443E4647474C49423E42505D5F5F59554E4F54535E5A54514D4D5054575C65
              655C5C5753504A46444120343534342D3D3F463F434042504F4F54565E5C6865
              6962626267665C5756554D3F1F3B3938352218181A21351D331A221D3322193B
              3E404446474549463E443F4A4F535355514A484E545A5E56545252545E606162
              62676169574F4A3F1E341D1D1934342D444246423F4346504F4F525953575C58
              656163676468585E534F4D3F1F3B2D34191B171718213435212B2B21331A333B
              3E441E434646453F3E433F464A55554E4849474A51535E5F5758585F5C636262
              626262615C5D504A433821191920393B403F464C4A4851485154535D5D535A5A
              575C6566695C5A5352554B421F413819232C361316182222331D1D21191A2B2D
              1E3B35391F3C443C3C403F3F454B484D4C4646494A4F53586663636969626262
              62626263685E554B463B2034381F443E464547504E525D4F555353524F555254
              565F575B5B575A544E514D3F3C3934222C3613123A29171C2B35353521191D34
              34352223222B1D342D3D3F494A4745454546454A4D4A555B6262626267676764
              6762626364605A50463D1E3B1E403F4C4850515559535A5A565D524E484A4850
              55545D565A565D504745463F1F34332A161415122F15162C2B343434382D381A
              1C1A172E172C1B3335414046474546454646454A4D4A4F5B6262626263676764
              676262626761574F4C3F3E40404245484E4F555453565A5A534F504C3F3E4342
              494C4C4850504A46403D3C1E20192317141328122F2832171A211D1919213317
              3617322E1736171822212D3C3F474C4C4C49474C4D5054656262626766616763
              6262626262675B5A5251484542494A4A48514E4E555A5A53554B473D20343438
              39413B3C443D1F1F2D2119221B1B1C36132837123A162E172A17362929323216
              32321429322813362C231D393F4D4B4B484D484B4E525665616464605B606663
              626262626262695B5756594E4A4A48484B4E4E4E555A535548454034232A1717
              1736362C232222221C363616162E2E1632141313143617363237240000013037
              131313133712371329172334404D50484B5554535A5A5765655F575B5C575C63
              6262626262616964695B5C57594E4F545D5D5D5D565E5D4A3F3C201A36370012
              0104040212293616281212122F1429292E172C1C2A3632370030020F10100330
              37151212300100371436183540484E4E4E53565A5757575C5759535E5E535E69
              6262626262676162626367615C565A5757575F5F575F54491F342329120F0505
              080B0B0A050D00010E0F030E012F1329171C181B2A161500031005272707050E
              0012250E0F030D13171B1D393F505555525554595658575E5A535354525D5658
              64626262626262626262626261686869646660605C5E5545412C15120E110B0B
              0B0B0B0B0B090A31082706040E251229181A23173616150004080B0B0A070402
              000D030F0F0E00291B213944465052545455525D56585F56595353525D535E5C
              69616761636262626262626262616162626262635B534D4019133003050B0B0B
              0B0B0B0B0B0B0B0B0B0B0A0C040F30321C221A1732143702060B0B0B09050F02
              0D0E020E0212152E22343C464A51525252545D535A5A5954555259565F575C68
              66616163626262626262626267606062626262625750401D363702110B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B11100112162C2A3613280004080B0B0B3104030F
              030230020D37141733383D49484E5D5D5D5953565A565D554F555D5A57585B68
              69666467626262626262626264656567626262645347411C3A01260B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B07030115362E36133A0004080B0B0B110F020E
              0230120D0137142E23353B464D5553565A5A5A5F5E59555150514F56575C5B5B
              655B5C5C6862626262626262616161616267645C54492D360010310B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B11022832361C17152402050A0B0A07032500
              242F3701012F13292A223444455154535A5F575E59504A4A4A48515D5A575857
              5E5A5A5A576662626262626263626764605C5F564E42343225050B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0F1213361B232E143A2526070604020112
              2F3A1524001228361C231D383D494B4E5957585A4F4542494A4A4D51555A5E59
              52525555595C64636262626262616465575D4F4E4A4419130E0C0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B09260014361B332B1A2C130025020D00122F
              371314371237132E1C2319341E42474A4E5353554A3F4046474C4A4D4E5D5D4E
              5048484A4E5A5C6061626361645B585F53514A4C3F391B370F270B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0500321722213434332C133A373A151515
              1514141313362E171C1B193B3E3F423F464C4A4643443D3D4345474A4D4D4A4D
              4A423F42495052535F5C5C5F56554F524E4D463D2D1D171210270B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0700361B21383434352336161717321313
              13141717171C1B181B231D1F3E433E1F3B1E1F1E1F1F1F1E1E44403E3E403D43
              3F3D1F3C443F4C505559544F4B494647463E1E34331B1630260A0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B26122A33342D202D2D351B1C3322361629
              3617222B221A1A2323231D3B44443D2D351919343939413B2D34343434383439
              1E2D2039392D444C50504D4C46441E2D351D1A1A232C1301050B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0F151B1D3438413C441F343520352A2E2A
              1B1A2134351919333319343C40443C2D212B2B3520394141381D3333331D1935
              3834343434341E454A4A49423E393433182C36172E321203270B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0E142335382D3C3E43403B391E2D22181A
              191D344141203835343C433F3F3D1E2D3519191D2D44401E3433221A221D192B
              1D3438342D4446474A4A473F3C381D2317132F1528000F270B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B090D292335393C4342403D43433E3C2D342B
              1921201F3C1F1F1E44464A4746441E2D21333321413F423D20192B19352D2034
              343941413C454A4D484D4C3F1F34221713300E020E04270B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0E151723343D46473F4346463F3D1E201D
              21343C2D413E46494A4A4D4C423F403B342323211E3F3F40391933393C3D3C3D
              3D3E3E3E424A4B4D4A4C45423C351B1624100C0A09090B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B26303A292241424C4A473F3E1F392D3434
              2D3C1F20413F4C4B4E4E4F504C453F1F341B181D3B433F3D2D19332D3D403E3F
              3F464642454D484A47463F3E2D2329120F0A0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0602121418203F47484A463F3D41393438
              393C343439424A4F53565A5A524B493E20332B351F423F1E3434351D2D3F453F
              3F3F3F433F4545463F3F40341832000F270B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B2703372917211F424D4B4A4C463E3C412D
              20341B1A343F4A4F56575C5C5A554D3F20221A1D3B3F3F41353435192D3F4542
              4246423F3F42423F3E3E1F332912030C0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B31101214362220444C5050484C46431F38
              191B32171940494D54575C5756554A44192A171B3440431E383435381E443F3F
              424A4A3F3F4646463F3E1E1A1400040B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0C0F25122E22341F494B504B484C423C33
              173232171940454A555F5C5F53554D401D2A2C23343D401E383435201F3D3E43
              3F4C4C423F4545463F44411A1424040B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B11100E242E2B351E464D4B4B4847423C33
              2E322A1A3443494C4E5A5F5A595251461E3421383B414141203435201E1F3D3E
              403D443F4646463E1F38212B2E3703080B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B09070F00361A1D2D3C3F4C4C423F3F4438
              221C1935393F45494B5459524E4B4A463E3C1F1E3B383839392D20391E1F3C3C
              4134343C433F431F341A1C182E1525270B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B090C040D142C1B1934413E43443E42431E
              3819353841443F464A4E5550473E3D3D443F3F1E2D3438393B1F3B2039403E3C
              20221A3441413938223614163213000C0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B112604022F14292C23193839443F464243
              3C342D411E3C443E3F4C4A46431E3B3C3E4546443B39391E1F3C1E202D3D3C2D
              33172E1B19211D2B17152F28283A0D0C0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B11050402242813362C2319351E4342423F
              3E39403E403C1E392D3B3B3939413C43464A4A453F43403C1E2D382D2D20342B
              173A3713171B1B2C163A123A2F300F310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B270503012F1513162C1A331D203B1F3C3E
              3F4046423E3C391D23231B1B19381E3F4748484C454642443B3435343834332A
              13010D1232172C36133712120003050A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B2705030124373713171A19213438382D44
              424648463E3E3B233636161317332043474A4A423F45463C20192B331D381936
              12020212162C2A1732152F300E05270A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0A2710020E251215172B342D2038342D40
              49484E473F423D22362914283623351F3F4646443C3F43413422231A2B211A32
              00030300132E1736133A242510070A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0908260303022415173320414139391E3F
              4A4E4E4A49473F341B2A3614361A1919203D441E2D392D3421332B221B2E3215
              00030F020013132F1200010204110B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0A0C05030112281618353B3D3D44434245
              4D4E4F504A4A463B21331836292C1C2C222D39351A1B181C1B1B1B2C36372412
              242502020E0D0D020D300D0E04310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0705031213361C211E3F4549474A484B
              4E55544F48473F3D2D19182E141414142C35351C3215282F1532321312000D00
              121224020406050402300D03050A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B11060F2F3617222D3F4D4E4F4E504E54
              535D5955514A46431E21232E1315283A16231A291200010201121200020E0302
              010000030608310503250E04060A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B07060F372E18213C494F53535952545A
              5A5359544F504A423C351B361316143A13171715000102030325250F26040507
              26030310070B0B2705042605070C0A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B080506102F2E2220434D5D5E5E5A575757
              5E53554E4B4A4640392217321436162F12151512300D021005050511270C1131
              11050505110B0B31062605050606310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0504051012171D1F46505357575758575E
              5355504D493E1E342B182E36362E14240D0D0124000E0F10060A090A0A090927
              0C070707110B0B08070426040506310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B0B0C04101005100036343E4D555A585B5C56595D
              55514D4A463D3921232A362936161530020E020030031010070B0B09090B0B31
              110C0C0C27090908072605040507310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0B0B31050F030F04032436343E4A4F56575857595555
              4E484A4A4742443B1D1732141312010203030230300D0210060A0A0A0A0B0B0B
              0B08313131111108270607071108090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B0911070510100E002F141C343C434752535452555555
              514D474A4D4C423D352E13281202030F0F030E0D0D25020326112727310B0B0B
              0B0A08083111110A08273131310A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0B07050506040300322E2C22343B3C3F4B4F50514F4E4E
              4D47464A4B4A46441D13000D030310040410100F0F0E0E0E0F060605060A0B0B
              0B0A0A08080909110C310A3127270A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B310410263107021322213319381E3C3E464C4C4D4E4E4D
              45463E4647463E391B372503040F0F0403030303032525250204040F040C2731
              08312711270A0A11110A090A08080B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B07030203050F1217343934342D3B1F3C443F3F45484849
              3F3E382D3B3D391814120D1004022502010000003000300202022525020E030E
              0F070C052605061108090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0826020112132A21393B3834202D1E1E411F3E4245453F
              3D2019333319181324000204100D00002F3A3A371200000012373A3712122424
              0D100403030304110B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0A05022F291C213B3C3D3B2D392D3B3934383B3D3E3E3D
              391D22221C322F0D0E020F100302012F13323215120D0D3A1636361315132824
              013000010D02100A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B0B0C100D28172239443E4343443D1E41341A1A19343B1F39
              342B1C18173A300E0F100505040F02003A13133A24020237323636133A283701
              02303025020E04090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0B2704251216181D3B3E3F424243441F3934231B2219382D34
              33182E2A172800300E06080A110504100E002400300225002F15133724000103
              0F25250F2626070A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B0A04303A36231D38203B3D3E3F404138341D1D192B2B33331A
              1C2E142E3628240002060A0A080705070C041003250D0D000024123002030F04
              0F01010F050627090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B0B06021536183335383434393B3C1E38211D331D191A23231B1C
              2E14371313372424250F0527110606080B090A2704253000300D25030404040F
              2524240E0405310B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B0B060430361C2A1B1921191938392D38342119331A2323231B182A
              363A24122F12003002040727270C070A0B0B0B0A050E0D000102020F0426260F
              252424020407090B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B0B11100212171B1C1B331D2B221D352121351D2B22181C1B181C2C2E
              14122F303000010326310B0B0A0C07080B0B0B0A05100E30300E030203100404
              0325250E260A0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B
              0B0B0B0B27260212133217181A3333221B1C18181A34351A1817172323173613
              3737122502020326070A0B0B0B2727090B0B0B0907260F0D0002020203030F04
              1003030326080B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0A
              080B09060F0200281413292A232B2223182C2C1C222D2D191B1717231A2A2E13
              121200010203040506070809090A090B0B0B0B0B0C04030D0002020E0F0E0310
              1010100405070B0B0B0B0B0B0B0B0B0B0A0A0B0B0B0B0B0B0B0B0B0B0B0B0B11
              05110C030D0D1213141516171819191A1B1C181B1D1E1F202122231B23221814
              1224}
            Stretch = True
          end
          object QvSpeedButton29: TQvSpeedButton
            Left = 13
            Top = 24
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Yes'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            Transparent = True
          end
          object QvSpeedButton30: TQvSpeedButton
            Left = 13
            Top = 52
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'No'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
        end
        object GroupBox2: TGroupBox
          Left = 339
          Top = 128
          Width = 129
          Height = 229
          Caption = 'Style'
          TabOrder = 1
          object QvSpeedButton17: TQvSpeedButton
            Left = 13
            Top = 24
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Normal'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
          object QvSpeedButton18: TQvSpeedButton
            Left = 13
            Top = 52
            Width = 100
            Height = 23
            Caption = 'Encarta'
            ColorWhenDown = 2415292
            HotTrackColor = 9238244
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = clBlack
            Style = bsEncarta
          end
          object QvSpeedButton19: TQvSpeedButton
            Left = 13
            Top = 80
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Modern'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            ShadowColor = clGray
            Style = bsModern
          end
          object QvSpeedButton61: TQvSpeedButton
            Left = 13
            Top = 108
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Old'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            ShadowColor = clBtnShadow
            Style = bsOld
          end
          object QvSpeedButton62: TQvSpeedButton
            Left = 13
            Top = 136
            Width = 100
            Height = 30
            Alignment = taCenter
            Caption = 'Shaped'
            Glyph.Data = {
              16330000424D16330000000000003604000028000000900100001E0000000100
              080000000000E02E000000000000000000000000000000000000FC02FC007070
              7000A8A8A800404040002088C800F9F9F900F8F8F800F7F7F700F6F6F600F5F5
              F500F4F4F400F3F3F300F2F2F200DEDEDE00DDDDDD00DCDCDC00ADADAD00CBFA
              FA00CAF9F900C9F8F800C8F7F700C7F6F600C7F5F500FAFAFA00FBFBFB00FCFC
              FC00F1F1F100F0F0F000EFEFEF00EEEEEE00EDEDED00ECECEC00EBEBEB00E9E9
              E900DFDFDF00DBDBDB00DADADA00CBFBFB00CCFCFC00C6F4F400C5F3F300C4F2
              F200C3F1F100C3F0F000C2EFEF00FDFDFD00EAEAEA00E7E7E700E6E6E600E4E4
              E400E0E0E000D9D9D900AEAEAE00AFAFAF00B0B0B000B1B1B100CDFDFD00CEFE
              FE00C1EEEE00C0EDED00BFECEC00FEFEFE00FFFFFF00E8E8E800E5E5E500E2E2
              E200E1E1E100D8D8D800D7D7D700B2B2B200B3B3B300B4B4B400B5B5B500B6B6
              B600B7B7B700CFFFFF00BEEBEB00BEEAEA00BDE9E900BCE8E800E3E3E300D6D6
              D600B8B8B800B9B9B900BABABA00BBBBBB00BCBCBC00BBE7E700BAE5E500B9E4
              E400D5D5D500BDBDBD00BEBEBE00BFBFBF00C0C0C000C1C1C100BAE6E600B7E2
              E200B6E1E100D3D3D300D4D4D400C2C2C200C3C3C300C4C4C400C5C5C500B8E3
              E300B6E0E000B5DFDF00D1D1D100CFCFCF00C6C6C600C7C7C700C8C8C800C9C9
              C900B4DEDE00B2DCDC00D2D2D200D0D0D000CDCDCD00CACACA00CBCBCB00CCCC
              CC00B1DBDB00AFD8D800CECECE00B1DADA00B0D9D900AED7D700B3DDDD00ADD6
              D600000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000101010101010101010101010101010101
              0101010101010101010000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000002020202020202020202020202
              0202020202020202020202020200000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000030303030303030303
              0303030303030303030303030303030303000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000404040404
              0404040404040404040404040404040404040404040000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000001010101010101010101
              0101016E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E0101010101010101010101
              0101000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000020202020202
              020202020202026C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C02020202020202
              0202020202020000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000303
              03030303030303030303034333242423230F0F0E0E0D0D0D2222222222030303
              0303030303030303030300000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000040404040404040404040404048181818181818181818181818181818181
              8104040404040404040404040404000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              010101010101016E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E
              6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E010101010101010000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              00000000020202020202026C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C
              6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C0202020202020200000000
              0000000000000000000000000000000000000000000000000000000000000000
              000000000000000003030303030303756C74635A5A514443332424230F0F0E0E
              0D0D222232323242424241414141414141414141414242423203030303030303
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000404040404040481818181818181818181818181
              8181818181818181818181818181818181818181818181818181818181040404
              0404040400000000000000000000000000000000000000000000000000000000
              00000000000000000000000001010101016F7070717177777778787878787878
              787878777777777171717070706F6F6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E
              6E6E6E6E6E6E6E01010101010000000000000000000000000000000000000000
              0000000000000000000000000000000002020202026C6C6C6C6C747474747474
              747474747474747474746C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C
              6C6C6C6C6C6C6C6C6C6C6C020202020200000000000000000000000000000000
              0000000000000000000000000000000000000000030303030378797C6D757463
              645A51444443332424230F0F0E0D0D2222323242424241414150505050503131
              3131313131315050505041414242320303030303000000000000000000000000
              0000000000000000000000000000000000000000000000000404040404817F7F
              7B7B7B7B7E7E7E7E7E7E7E7E7E7E7E7E7B7B7B7B7B7F7F7F7F81818181818181
              8181818181818181818181818181818181818104040404040000000000000000
              0000000000000000000000000000000000000000000000000101010178797976
              7C7C6D6D6D7575757575756C6C6C757575757575756D6D6D7C7C7C7676767979
              787877777170706F6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E01010101
              0000000000000000000000000000000000000000000000000000000002020202
              7474747463636363636363636363636363636363636363636363636363636363
              747474747474746C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C
              0202020200000000000000000000000000000000000000000000000000000000
              03030303686F717779767C756C7463645A51444443332423230F0E0E0D0D2222
              3232424241414150505031313131313140404040404040313131313150504141
              4242322203030303000000000000000000000000000000000000000000000000
              00000000040404047E7E7D7A7A7A737373738080808080808080808080808080
              73737373737A7A7A7A7D7D7D7E7E7B7B7B7F7F81818181818181818181818181
              8181818181818181040404040000000000000000000000000000000000000000
              0000000000010101766D756C6C7463636464645A5A5A5A5A5151515151515A5A
              5A5A5A5A6464646463636374746C6C6C75756D7C7C7676797878777170706F6E
              6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E6E01010100000000000000000000000000
              00000000000000000002020263636363646464646464645A5A5A5A5A5A5A5A5A
              5A5A5A5A5A5A5A6464646464646464646464636363636363637474747474746C
              6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C020202000000000000000000
              000000000000000000000000000303035E65676E70717779767C6D756C746364
              5A51444333332423230F0E0E0D0D222232324242414141505050313131313140
              404040404040404040404031313150505041424232220D0E0303030000000000
              00000000000000000000000000000000000404047A73738072726B6B6B6A6A6A
              6A6A626262626262626262626A6A6A6A6A6A6A6B6B6B6B727272808080737373
              7A7A7D7D7E7E7B7B7F7F81818181818181818181818181818181818104040400
              000000000000000000000000000000000000000101757463645A515144434333
              3333332424242424242424242424242424243333333343434344444451515A5A
              6464636374746C6C756D7C7C767978787771706F6E6E6E6E6E6E6E6E6E6E6E6E
              6E6E6E01010000000000000000000000000000000000000202636464645A5A5A
              5A5A5A5151515151515151515151515151515151515151515151515A5A5A5A5A
              5A5A5A5A64646464646464636363636374747474746C6C6C6C6C6C6C6C6C6C6C
              6C6C6C6C6C6C6C02020000000000000000000000000000000000000303565C5E
              65676E6F70777879767C756C746363645A51444343332424230F0F0E0E0D2222
              2232324242414141505050503131313131404040404040404040403131313150
              50504141423232220D0F23030300000000000000000000000000000000000004
              0480726B6A6A6262616169696969595959595959595959595959595959596969
              69696969616161616262626A6A6A6B6B727272808073737A7A7D7E7E7B7B7F81
              8181818181818181818181818181810404000000000000000000000000000000
              000101645A444333242423230F0F0E0E0E0D0D0D0D0D0D222222220D0D0D0D0D
              0D0D0E0E0E0E0F0F0F232323242433333343434451515A5A646363746C75756D
              7C7679787777706F6E6E6E6E6E6E6E6E6E6E6E6E6E0101000000000000000000
              00000000000202645A5A5A515151515151444444444444444444444444444444
              4444444444444444444444445151515151515151515A5A5A5A5A5A6464646464
              6463636363747474746C6C6C6C6C6C6C6C6C6C6C6C6C6C6C6C02020000000000
              000000000000000000030353565C5D5F66676E6F71777879767C6D756C746364
              5A5A51444343332424230F0F0E0E0D0D22223232324242414141415050505031
              3131313131313131313131313131505050504141424232220D0D0F2324030300
              0000000000000000000000000004046B62616169595958585860606060575757
              5757575757575757575757575757606060606060585858595959596969696161
              6262626A6A6B6B72728073737A7A7D7E7E7B7F81818181818181818181818181
              8104040000000000000000000000000101444324230F0E0D0D22223232424242
              414141414141414141414141414141414142424242423232322222220D0D0E0E
              0F0F232324243343434444515A646463746C756D6D7C76797871706F6E6E6E6E
              6E6E6E6E6E6E6E01010000000000000000000002025A5A515151444444444443
              4343434343434343434343434343434343434343434343434343434344444444
              4444444444515151515151515A5A5A5A5A6464646464636363637474746C6C6C
              6C6C6C6C6C6C6C6C6C6C6C0202000000000000000000000303485254565C5E5F
              66676E6F70717778767C6D6D756C7463645A5A5144444333332423230F0F0E0E
              0D0D222222323242424242414141415050505050505050505050505050505050
              4141414242323222220D0E0F2333440303000000000000000000000404626959
              58586057574F4F4F4E4E4E4E4E4D4D4D4D4D4D4D4D4D4D4D4D4D4D4D4D4E4E4E
              4E4E4F4F4F4F4F57575760606058585859596969616162626A6A6B6B72728073
              737A7D7E7E7B7F81818181818181818181818104040000000000000000000143
              240F0E0D22324241415050313140404040303030303030303030303030303040
              404040403131315050504141414242323222220D0D0E0E0F2323243333434451
              515A6463746C756D7C76797877716F6E6E6E6E6E6E6E6E6E6E01000000000000
              0000025A51514444444343434343333333333333333333333333333333333333
              3333333333333333333333334343434343434343434444444444445151515151
              515A5A5A5A5A64646464636363747474746C6C6C6C6C6C6C6C6C6C6C6C020000
              000000000000033747495254565C5D5F6566686E6F7071777879767C6D756C74
              6363645A51514443433333242423230F0F0E0E0D0D2222223232323242424242
              4141414141414141414141414141414142424232323222220D0E0F0F23334351
              640300000000000000000469595860574F4E4E4D4D4D4C4C4C3C3C3C3C3C3C3B
              3B3B3B3B3B3B3B3B3B3C3C3C3C3C3C3C4C4C4C4C4C4D4D4D4E4E4E4E4F4F5757
              576060585858595969616162626A6A6B727280737A7A7D7E7B7F818181818181
              8181818181040000000000000001230E2232415050314030302F2F2F3F3F3F21
              21212121212121212121212121212121213F3F3F3F2F2F2F3030304040313131
              5050414142323222220D0E0E0F23232433434444515A6463746C756D76797877
              706F6E6E6E6E6E6E6E6E01000000000000025144444343433333333333332424
              2424242424242424242424242424242424242424242424242424333333333333
              3333333343434343434343444444444451515151515A5A5A5A5A646464636363
              637474746C6C6C6C6C6C6C6C6C6C0200000000000003343746495253555B5C5E
              5F6567686E6F7071777879767C6D75756C746363645A5A514444434333332424
              23230F0F0E0E0E0D0D0D22222222323232323232424242424242424242323232
              32322222220D0D0E0E0F0F23243343515A63030000000000000458604F4E4E4D
              4C4C3C3C3B3B3B3A3A3A3A2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C2C3A3A3A
              3A3A3B3B3B3B3C3C3C3C4C4C4C4D4D4E4E4E4F4F575760605858595969696162
              626A6B6B728073737A7D7E7B7F818181818181818181040000000000010D3241
              503140302F3F3F21212E2E2020201F1F1F1F1F1F1F1E1E1E1E1F1F1F1F1F1F1F
              1F202020202E2E2E2121213F3F2F2F2F303040403131504141423232220D0D0E
              0F232324334344515A6463746C757C767977716F6E6E6E6E6E6E6E0100000000
              0244434343333333332424242424242323232323232323232323232323232323
              2323232323232323242424242424242424242433333333333333434343434343
              4444444444515151515A5A5A5A6464646363637474746C6C6C6C6C6C6C6C6C02
              000000000310343646484A5254555B5C5E5F656667686F707171777879767C6D
              6D756C74746364645A5A5144444343333324242423230F0F0F0E0E0E0E0D0D0D
              0D0D22222222222222222222222222220D0D0D0D0E0E0F0F232324243343445A
              647475030000000004574F4E4D4C3C3B3B3A3A2C2C2B2B2B2B2A2A2A2A2A2A2A
              2A2A2A2A2A2A2A2A2A2A2A2A2A2A2B2B2B2B2B2C2C2C2C3A3A3A3B3B3B3C3C3C
              4C4C4D4D4D4E4E4F4F57576060585959696161626A6A6B7280737A7A7D7E7B81
              81818181818181040000000101425040302F3F212E20201F1E1E1E1D1D1D1C1C
              1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1D1D1D1D1E1E1E1E1F1F1F20202E2E21
              213F3F2F2F3030404031505041424232220D0E0E0F2324334344515A64636C75
              6D767977716F6E6E6E6E6E010100000202434333332424242423232323232323
              23230F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F2323232323232323232323
              232424242424242433333333333343434343434344444444515151515A5A5A5A
              64646463636374746C6C6C6C6C6C6C0202000003031010353746484A52545556
              5C5D5E5F6667686E6F70707177787976767C6D75756C74746363645A5A515144
              444343433333242424232323230F0F0F0F0F0E0E0E0E0E0E0E0E0E0E0E0E0E0E
              0F0F0F0F232323242433334344515A64636C6D0303000004044E4C3C3B3A3A2C
              2B2B2A2A2A292929282828282828282828272727272828282828282828282929
              2929292A2A2A2A2B2B2B2B2C2C3A3A3A3B3B3B3C3C4C4C4D4D4E4E4F4F576060
              585859696161626A6B6B7280737A7D7E7B81818181818104040000014131303F
              212E201F1E1D1D1C1C1B1B1B1A1A1A1A0C0C0C0C0C0C0C0C0C0C0C0C0C0C1A1A
              1A1A1A1B1B1B1C1C1C1D1D1D1E1E1F1F1F20202E2E213F3F2F2F304040315041
              414232220D0E0E0F23243344515A64636C756D767977706E6E6E6E6E01000002
              43333324242423232323230F0F0F0F0F0F0F0F0F0F0F0F0F0F0E0E0E0F0F0F0F
              0F0F0F0F0F0F0F0F0F0F0F0F0F0F232323232323232324242424242424333333
              3333434343434344444444515151515A5A5A64646463637474746C6C6C6C6C6C
              02000003101010103537464849525354565B5C5D5E5F656667686E6F70717778
              787976767C6D6D756C6C7474636364645A5A5151444444434343333333332424
              242424232323232323232323232323232424242433333343434451515A646374
              6C6D7678030000044D3C3B3A2C2B2B2A29292828282727272716161616161616
              16161616161616161616161616162727272727282828282929292A2A2A2B2B2B
              2C2C3A3A3A3B3B3C3C4C4C4D4D4E4F4F5760605859596961626A6A6B7280737A
              7D7B7F818181818104000001312F212E1F1E1D1C1C1B1A1A0C0C0C0B0B0B0A0A
              0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0B0B0B0B0C0C0C0C1A1A1A1B1B1C1C1D
              1D1E1E1F1F20202E2E213F3F2F303040315041414232220D0E0F23243343515A
              64636C757C7978716F6E6E6E01000002333324242323230F0F0F0F0F0F0E0E0E
              0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0F0F0F0F0F0F
              0F0F0F0F23232323232323242424242433333333334343434343444444515151
              515A5A5A646464636374746C6C6C6C6C02000003101010101035364547484A52
              5355565B5C5D5E5F656667686E6F6F70717777787979767C7C6D6D756C6C7474
              63636364645A5A5A515151444444444343434343434343333333333343434343
              43434444444451515A5A646363746C757C767871030000043C3B2C2B2A292928
              2827271616161515151514141414141414141414141414141414141415151515
              1515161616162727272828282929292A2A2A2B2B2C2C3A3A3B3B3C3C4C4C4D4E
              4E4F4F57605858596961626A6A6B80737A7D7E7F81818181040000010121201F
              1D1C1B1A1A0C0B0B0A0A09090908080808080807070707070707080808080808
              08090909090A0A0A0B0B0B0C0C0C1A1A1B1B1C1C1D1D1E1F1F20202E213F3F2F
              3040403150414232220D0E0F23243344515A6374757C7678716E6E0101000002
              02242423230F0F0F0F0F0E0E0E0E0E0E0E0E0D0D0D0D0D0D0D0D0D0D0D0D0D0D
              0D0D0D0D0E0E0E0E0E0E0E0E0E0E0E0E0F0F0F0F0F0F0F0F2323232323232424
              242424333333333343434343444444515151515A5A646464636374746C6C6C02
              020000030310101010103435374547484A52535455565B5C5D5E5F6566676868
              6E6F707071777778797976767C7C6D6D75756C6C747474636363646464645A5A
              5A5A5A5151515151515151515151515A5A5A5A5A6464636363746C6C756D7C76
              7877700303000004042C2B2A2928272716161515141414131313131313121212
              1212121212121212121313131313131314141414151515151616162727272828
              2829292A2A2B2B2C2C3A3A3B3B3C3C4C4D4D4E4F4F57605858596961626A6B72
              80737D7E7F81810404000000012E1F1D1C1B1A0C0B0A0A090808080707070606
              0606060605050505050506060606060606070707070808080909090A0A0A0B0B
              0C0C1A1A1B1B1C1D1D1E1F1F202E2E213F2F2F30403150414232220D0E0F2433
              43515A6374757C79776F6E0100000000022423230F0F0F0E0E0E0E0E0E0D0D0D
              0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0E0E0E0E
              0E0E0E0E0E0F0F0F0F0F0F0F2323232323242424242433333333434343434444
              445151515A5A5A6464636374746C6C0200000000031010101010101034353745
              4748494A525354565B5B5C5D5E5F65666667686E6E6F70707171777878797976
              767C7C7C6D6D7575756C6C6C6C74747474746363636363636363636363636363
              747474746C6C75756D6D7C7676797871706E670300000000042C2A2928271615
              1514141313131212121211111111111111111111111111111111111112121212
              121213131313141414141515151616272727282829292A2A2B2B2C2C3A3A3B3C
              3C4C4D4D4E4F4F576058596961626A6B72807A7D7B8181040000000000011F1D
              1B1A0C0B0A090808070706060505050517171717171717171717171717171717
              0505050506060606070708080809090A0A0B0B0C0C1A1A1B1B1C1D1D1E1F2020
              2E213F2F30304031504142220D0E0F233343515A636C6D767870010000000000
              000223230F0F0E0E0E0E0D0D0D0D0D0D0D0D0D22222222222222222222222222
              222222220D0D0D0D0D0D0D0D0D0D0D0D0D0E0E0E0E0E0E0E0F0F0F0F0F0F2323
              2323232424242424333333334343434444445151515A5A6464646374746C0200
              000000000003101010101010101010353645464748494A52535455565B5C5D5E
              5E5F6566666768686E6E6F70707171777778787879797676767C7C7C7C6D6D6D
              6D6D757575757575757575757575756D6D6D6D7C7C7C76767978787771706F6E
              676503000000000000042A282716151514131312121211111111252525252525
              2525252525252525252525252525111111111112121212131313141414151515
              1616272727282829292A2A2B2C2C3A3A3B3C3C4C4D4E4E4F576058596961626A
              6B72737D7E7F0400000000000000011D1B0C0B0A090807070605051717171818
              192D3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E2D181705050506060607070808
              09090A0A0B0B0C0C1A1B1B1C1D1D1E1F202E2E213F2F304031504142220D0E0F
              2433445A647475767701000000000000000002230F0F0E0E0E0D0D0D0D0D0D22
              2222222222222222222222222222222222222222222222222222220D0D0D0D0D
              0D0D0D0D0E0E0E0E0E0E0E0F0F0F0F0F23232323232424242433333333434343
              4444445151515A5A646463747402000000000000000003101010101010101010
              1034353645464748494A5253545555565B5C5C5D5E5F5F656666676768686E6E
              6F6F707071717177777778787878797979797979797676767676767979797979
              797878787777717170706F6E6867655F5D030000000000000000042927161514
              13131212111125252525262638394B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B39
              3825252511111111121212131313141415151516162727282829292A2A2B2C2C
              3A3B3B3C4C4D4D4E4F576058596961626B72737A7B0400000000000000000001
              011A0B0A0908070605051717182D3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E
              3E3E3E3E3E3E3E3D191705050506060707080809090A0A0B0C0C1A1B1B1C1D1E
              1F1F202E213F2F304031504132220D0F23334451646C6D010100000000000000
              00000002020F0E0E0E0D0D0D0D0D222222222222222222222222222222222222
              22222222222222222222222222220D0D0D0D0D0D0D0D0D0E0E0E0E0E0E0F0F0F
              0F0F23232323232424243333333343434344444451515A5A6464630202000000
              00000000000000030310101010101010101010103435363745464748494A5253
              53545556565B5C5C5D5E5E5F5F6565666667676868686E6E6E6F6F6F70707070
              7071717171717171717171717171707070706F6F6E6E68686766655F5E5D5B03
              03000000000000000000000404161514131212111125252526394B4B4B4B4B4B
              4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B382525111111111212121313
              1414141515161627272828292A2A2B2B2C3A3B3B3C4C4D4E4E4F576058696162
              6B7273040400000000000000000000000001010B09080706051717193E3E3E3E
              3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3D181717050506
              060707080809090A0B0B0C1A1B1B1C1D1E1F1F202E213F2F3031504142220D0F
              2333445A630101000000000000000000000000000002020E0E0D0D0D0D222222
              2222222222223232323232323232323232323232322222222222222222222222
              220D0D0D0D0D0D0D0E0E0E0E0E0E0F0F0F0F0F23232323242424243333334343
              4344444451515A5A640202000000000000000000000000000003031010101010
              1010101010101010343536374546474848494A52525354555556565B5B5C5D5D
              5E5E5E5F5F656565666666676767676768686868686868686868686868676767
              67666665655F5F5E5D5C5B565403030000000000000000000000000000040415
              14131211112526384B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B
              4B4B4B4B4B4B38252525111111121213131314141515161627272828292A2A2B
              2C2C3A3B3C3C4C4D4E4F57605969616A6B040400000000000000000000000000
              00000001010A0807060517193E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E
              3E3E3E3E3E3E3E3E3E3E19181717050505060707080809090A0B0B0C1A1B1B1C
              1D1E1F202E213F2F3040504142220E0F24435A01010000000000000000000000
              0000000000000002020E0D0D0D0D222222222222223232323232323232323232
              323232323232323222222222222222222222220D0D0D0D0D0D0D0E0E0E0E0E0F
              0F0F0F0F23232323242424333333434343444451515A5A020200000000000000
              0000000000000000000000030310101010101010101010101010101034343536
              37454647474849494A525253535454555556565B5B5C5C5C5D5D5D5D5E5E5E5E
              5E5F5F5F5F5F5F5F5F5F5E5E5E5E5E5D5D5D5C5C5B56565554524A0303000000
              0000000000000000000000000000000404141312112525384B4B4B4B4B4B4B4B
              4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B38262525251111111212
              12131314141515161627272829292A2B2B2C3A3B3C3C4C4D4E4F605859616204
              04000000000000000000000000000000000000000001010108060517182D3E3E
              3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3D19181818171705
              05060607070808090A0A0B0C1A1B1B1C1D1E1F202E213F2F40315042220D0F24
              010101000000000000000000000000000000000000000000000202020D0D0D22
              2222222222223232323232323232323232323232323232323232222222222222
              222222220D0D0D0D0D0D0E0E0E0E0E0E0F0F0F0F232323232424243333334343
              4444515102020200000000000000000000000000000000000000000000030303
              101010101010101010101010101010101010343536363745464647474848494A
              4A4A525253535354545455555555565656565656565656565656565555555554
              545353524A494847030303000000000000000000000000000000000000000000
              000404041312112526394B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B
              4B4B4B4B39382626262525251111111212131314141415161627272829292A2B
              2B2C3A3B3C4C4D4E4F5758590404040000000000000000000000000000000000
              00000000000000000101010106051718193D3E3E3E3E3E3E3E3E3E3E3E3E3E3E
              3E3E3E3E3E2D2D19191918181817170505060607070809090A0B0B0C1A1B1C1D
              1E1F202E213F2F40314142220101010100000000000000000000000000000000
              000000000000000000000000020202020D0D2222222222223232323232323232
              323232323232323232222222222222222222220D0D0D0D0D0D0D0E0E0E0E0E0F
              0F0F0F2323232324242433333343434402020202000000000000000000000000
              0000000000000000000000000000000003030303101010101010101010101010
              1010101010101010343435353637374545464647474748484849494949494A4A
              4A4A4A4A4A4A4A4A4A4949494948484747464537030303030000000000000000
              0000000000000000000000000000000000000000040404041125252638394B4B
              4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B4B393838383826262625252511111112
              121313141415151616272828292A2A2B2C3A3B3C4C4D4E4F0404040400000000
              0000000000000000000000000000000000000000000000000000000001010101
              011717181819192D2D2D2D2D2D2D2D2D2D2D2D2D2D1919191918181817170505
              060607070809090A0B0B0C1A1B1C1D1E1F202E212F3031010101010100000000
              0000000000000000000000000000000000000000000000000000000000000000
              0202020202222222222222222222323232323232323222222222222222222222
              22220D0D0D0D0D0D0D0E0E0E0E0E0F0F0F0F2323232324242433330202020202
              0000000000000000000000000000000000000000000000000000000000000000
              0000000003030303031010101010101010101010101010101010101010101010
              1010343435353536363636373737373737373737373737373736363535343403
              0303030300000000000000000000000000000000000000000000000000000000
              0000000000000000040404040425252626383838383838393939393939383838
              383838382626262625252511111112121313141415151616272828292A2B2C2C
              3A3B3C0404040404000000000000000000000000000000000000000000000000
              0000000000000000000000000000000001010101010101171718181818191919
              1919181818181818171717050506060707080809090A0B0C0C1A1B1C1D1E1F20
              2101010101010101000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000020202020202022222222222
              2222222222222222222222222222220D0D0D0D0D0D0D0D0E0E0E0E0E0F0F0F0F
              2323232324020202020202020000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000303030303030310
              1010101010101010101010101010101010101010101010101010101010101010
              1010101010101010100303030303030300000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000004040404
              0404042525262626262626262626262626262626252525251111111212121313
              141415151616272828292A2B2C04040404040404000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000101010101010101010101010105050606060606070708080809
              0A0A0B0B0C010101010101010101010101010000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              00000000000000000000020202020202020202020202020D0D0D0D0D0D0D0D0D
              0D0D0E0E0E0E0E0E0F0202020202020202020202020200000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000030303030303030303030303031010101010
              1010101010101010101010101003030303030303030303030303000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000404040404040404040404040411
              1111111111121212121313131414151516040404040404040404040404040000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000001
              0101010101010101010101010101010101010101010101010100000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000202020202020202020202020202020202020202020202020202000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000003030303030303030303030303030303030303030303030303
              0300000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000040404040404040404040404040404040404040404
              0404040404000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000000000000000
              0000000000000000000000000000000000000000000000000000}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            NumGlyphs = 4
            Style = bsShape
          end
          object Label8: TLabel
            Left = 34
            Top = 180
            Width = 60
            Height = 13
            Caption = '...what else?'
          end
          object Label9: TLabel
            Left = 34
            Top = 196
            Width = 62
            Height = 13
            Caption = 'suggestions?'
          end
        end
        object GroupBox7: TGroupBox
          Left = 20
          Top = 264
          Width = 169
          Height = 93
          Caption = 'Glyphs...'
          TabOrder = 5
          object QvSpeedButton31: TQvSpeedButton
            Left = 8
            Top = 20
            Width = 60
            Height = 60
            Alignment = taCenter
            Caption = 'Left'
            Glyph.Data = {
              360C0000424D360C000000000000360000002800000040000000100000000100
              180000000000000C000000000000000000000000000000000000C8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D4C8D0D41030583870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4717171999999C8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D4C8D0D41030583870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D46F829A87A9CAC8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D41030583870A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4717171999999999999C8D0D4C8D0D4
              C8D0D4006000C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D41030583870A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D46F829A87A9CA87A9CAC8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D41030
              583870A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D4717171999999999999C8D0D4C8D0D4C8D0D4
              00600020C820006000C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D41030
              583870A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8
              D0D4C8D0D4C8D0D4C8D0D4C8D0D46F829A87A9CA87A9CAC8D0D4C8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D44D4444443B3B3D3434C8D0D4C8D0D4C8D0D41030583870
              A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D47979797474746F
              6F6FC8D0D4C8D0D4C8D0D4717171999999999999C8D0D4C8D0D4C8D0D4006000
              20C82000600020C820006000443B3B3D3434C8D0D4C8D0D4C8D0D41030583870
              A83870A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4948E8E8E89898A
              8585C8D0D4C8D0D4C8D0D46F829A87A9CA87A9CAC8D0D4C8D0D4C8D0D4C8D0D4
              C8D0D4655B5B5A51514F4646443B3B3B3333352D2D322A2A1030583870A83870
              A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D48787878181817A7A7A7474746E
              6E6E6B6B6B696969717171999999999999C8D0D4C8D0D4C8D0D400600020C820
              006000655B5B00600020C8200060003B3333352D2D322A2A1030583870A83870
              A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4A29C9C9C96969590908E898989
              8484858181847F7F6F829A87A9CA87A9CAC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              766C6C6C62629F44189F44189F44189F44189F44183028283028283870A8C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D49191918B8B8B77777777777777777777
              7777777777686868686868999999C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4006000
              766C6C6C62629F441800600020C8200060009F44183028283028283870A8C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4ACA6A6A6A0A0C58E74C58E74C58E74C5
              8E74C58E74827E7E827E7E87A9CAC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4867C7C
              7F7575B75F2ABD652E24923AB25926A64C1D9F4418147420302828322A2AC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D49B9B9B9696968585858888889090908181817B
              7B7B7777777F7F7F686868696969C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4867C7C
              7F7575B75F2ABD652E24923A00600020C820006000147420302828322A2AC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4B6B0B0B2ACACD39F7FD7A2817BBD88D09B7CC9
              9377C58E7472AB79827E7E847F7FC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4918686
              C46D33D27D3E35AF5432AA50C87236BC642D1C832D147420147420352D2DC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4A1A1A18C8C8C9595959F9F9F9D9D9D8F8F8F87
              87878787877F7F7F7F7F7F6B6B6BC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4918686
              C46D33D27D3E35AF5432AA50C872360060001C832D147420147420352D2DC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4BDB6B6DBA784E4B18B85CF9884CC96DEAA86D6
              A28176B48172AB7972AB79858181C8D0D4C8D0D4C8D0D4C8D0D49E93939C9191
              DC894640C36640C3663DBE62D98543CD783ABE672F1B812B1474203B33333D34
              34C8D0D4C8D0D4C8D0D4A8A8A8A7A7A79B9B9BABABABABABABA8A8A899999992
              92928989898686867F7F7F6E6E6E6F6F6FC8D0D4C8D0D4C8D0D49E93939C9191
              DC894640C36640C3663DBE62D98543CD783ABE672F1B812B1474203B33333D34
              34C8D0D4C8D0D4C8D0D4C4BEBEC3BDBDEAB8908CDBA38CDBA38AD8A0E8B58EE1
              AE88D8A38276B37F72AB798984848A8585C8D0D4C8D0D4C8D0D4A79C9CA79C9C
              44CA6C48D37448D37445CD6FE6944DDB8745CC7639B9602B9F4418443B3B443B
              3BC8D0D4C8D0D4C8D0D4AEAEAEAEAEAEAEAEAEB3B3B3B3B3B3B0B0B0A1A1A19A
              9A9A919191868686777777747474747474C8D0D4C8D0D4C8D0D4A79C9CA79C9C
              44CA6C48D37448D37445CD6FE6944DDB8745CC7639B9602B9F4418443B3B443B
              3BC8D0D4C8D0D4C8D0D4CAC3C3CAC3C38EDFA691E4AB91E4AB8FE1A8F0BE94E9
              B78FE0AC88D59F7FC58E748E89898E8989C8D0D4C8D0D4C8D0D4AEA3A3B0A4A4
              F4A4584FDE7E4FDE7EF9A95BF1A055E5934C36B257C36C32A64C1D4F46464D44
              44C8D0D4C8D0D4C8D0D4B2B2B2B3B3B3AAAAAAB9B9B9B9B9B9ACACACA7A7A7A1
              A1A1A1A1A18C8C8C7B7B7B7A7A7A797979C8D0D4C8D0D4C8D0D4AEA3A3B0A4A4
              F4A4584FDE7E4FDE7EF9A95BF1A055E5934C36B257C36C32A64C1D4F46464D44
              44C8D0D4C8D0D4C8D0D4CEC7C7CFC8C8F8C89A95EBB195EBB1FBCB9CF6C699EF
              BE9386D09ADBA684C99377959090948E8EC8D0D4C8D0D4C8D0D4C8D0D4B6AAAA
              FFFFFFFFB060FFB060FFB060F7A75A44CA6D3AB95DC77136A64B1D5A5151C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4B6B6B6E9E9E9B0B0B0B0B0B0B0B0B0ABABABAE
              AEAEA5A5A58F8F8F7A7A7A818181C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4B6AAAA
              FFFFFFFFB060FFB060FFB060F7A75A44CA6D3AB95DC77136A64B1D5A5151C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4D3CCCCFFFFFFFFCF9FFFCF9FFFCF9FFACA9C8E
              DFA788D59DDDA986C993779C9696C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4B9ADAD
              BBAFAFFFFFFFFFB060FFB0604CDA7B45CD6F3ABA5EC46E346C6262655B5BC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4B8B8B8B9B9B9E9E9E9B0B0B0B0B0B0B7B7B7B0
              B0B0A5A5A58D8D8D8B8B8B878787C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4B9ADAD
              BBAFAFFFFFFFFFB060FFB0604CDA7B45CD6F3ABA5EC46E346C6262655B5BC8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4D5CDCDD6CFCFFFFFFFFFCF9FFFCF9F93E8AF8F
              E1A888D59EDBA885A6A0A0A29C9CC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              BCB0B0BBAFAFF8A85BFBAB5DF4A45841C56833AC527F7575766C6CC8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4BABABAB9B9B9ACACACADADADAAAAAAAC
              ACAC9E9E9E969696919191C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              BCB0B0BBAFAFF8A85BFBAB5DF4A45841C56833AC527F7575766C6CC8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4D6CFCFD6CFCFFACA9CFCCC9DF8C89A8D
              DCA484CD97B2ACACACA6A6C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              C8D0D4B9ADADB6AAAAB0A4A4A79C9C9C9191918686867C7CC8D0D4C8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4B8B8B8B6B6B6B3B3B3AEAEAEA7
              A7A7A1A1A19B9B9BC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              C8D0D4B9ADADB6AAAAB0A4A4A79C9C9C9191918686867C7CC8D0D4C8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4D5CDCDD3CCCCCFC8C8CAC3C3C3
              BDBDBDB6B6B6B0B0C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4AEA3A3A79C9C9E9393C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4B2B2B2AEAEAEA8
              A8A8C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4
              C8D0D4C8D0D4C8D0D4AEA3A3A79C9C9E9393C8D0D4C8D0D4C8D0D4C8D0D4C8D0
              D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4CEC7C7CAC3C3C4
              BEBEC8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4C8D0D4}
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            Layout = blGlyphTop
            NumGlyphs = 4
          end
          object Label1: TLabel
            Left = 84
            Top = 16
            Width = 59
            Height = 13
            Caption = '1st  - Normal'
          end
          object Label2: TLabel
            Left = 84
            Top = 32
            Width = 68
            Height = 13
            Caption = '2nd - Disabled'
          end
          object Label3: TLabel
            Left = 84
            Top = 48
            Width = 55
            Height = 13
            Caption = '3rd  - Down'
          end
          object Label4: TLabel
            Left = 84
            Top = 64
            Width = 68
            Height = 13
            Caption = '4th  - Hottrack'
          end
        end
        object GroupBox8: TGroupBox
          Left = 200
          Top = 264
          Width = 129
          Height = 93
          Caption = 'HotTrackFont'
          TabOrder = 6
          object QvSpeedButton59: TQvSpeedButton
            Left = 13
            Top = 24
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'Yes'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clBlue
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = [fsUnderline]
            UseHotTrackFont = True
          end
          object QvSpeedButton60: TQvSpeedButton
            Left = 13
            Top = 52
            Width = 100
            Height = 23
            Alignment = taCenter
            Caption = 'No'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
        end
      end
      object TPage
        Left = 0
        Top = 0
        Caption = 'Colgam'
        object GroupBox3: TGroupBox
          Left = 22
          Top = 24
          Width = 307
          Height = 237
          Caption = 'Pre-defined color styles'
          TabOrder = 0
          object QvSpeedButton34: TQvSpeedButton
            Left = 20
            Top = 32
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Standard'
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
          end
          object QvSpeedButton39: TQvSpeedButton
            Left = 20
            Top = 84
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Chrome'
            Color = clSilver
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            ParentColor = False
            ShadowColor = clGray
            Style = bsModern
          end
          object QvSpeedButton42: TQvSpeedButton
            Left = 20
            Top = 132
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Red'
            Color = clRed
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = 12632319
            ParentColor = False
            ShadowColor = 192
            Style = bsModern
          end
          object QvSpeedButton40: TQvSpeedButton
            Left = 20
            Top = 180
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Blue'
            Color = 16744448
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = clAqua
            ParentColor = False
            ShadowColor = clBlue
            Style = bsModern
          end
          object QvSpeedButton43: TQvSpeedButton
            Left = 160
            Top = 32
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'UltraFlat 1'
            ColorWhenDown = 11899524
            Flat = True
            HotTrackColor = 14603222
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clBlue
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = 11899524
            ShadowColor = 11899524
            UseHotTrackFont = True
          end
          object QvSpeedButton20: TQvSpeedButton
            Left = 160
            Top = 84
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'UltraFlat 2'
            ColorWhenDown = 2415292
            Flat = True
            HotTrackColor = 9238244
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = clBlack
          end
          object QvSpeedButton21: TQvSpeedButton
            Left = 160
            Top = 132
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Aqua (Mac OS?)'
            Color = 15519380
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = 16574164
            ParentColor = False
            Style = bsModern
          end
          object QvSpeedButton41: TQvSpeedButton
            Left = 160
            Top = 180
            Width = 114
            Height = 30
            Alignment = taCenter
            Caption = 'Gold'
            Color = 49344
            HotTrackFont.Charset = DEFAULT_CHARSET
            HotTrackFont.Color = clWindowText
            HotTrackFont.Height = -11
            HotTrackFont.Name = 'MS Sans Serif'
            HotTrackFont.Style = []
            LightColor = clYellow
            ParentColor = False
            ShadowColor = clOlive
            Style = bsModern
          end
        end
      end
      object TPage
        Left = 0
        Top = 0
        Caption = 'Wordwrap'
        object Label5: TLabel
          Left = 16
          Top = 72
          Width = 150
          Height = 13
          Alignment = taCenter
          AutoSize = False
          Caption = 'taLeftJustify'
        end
        object Label6: TLabel
          Left = 184
          Top = 72
          Width = 150
          Height = 13
          Alignment = taCenter
          AutoSize = False
          Caption = 'taRightJustify'
        end
        object Label7: TLabel
          Left = 348
          Top = 72
          Width = 150
          Height = 13
          Alignment = taCenter
          AutoSize = False
          Caption = 'taCenter'
        end
        object QvSpeedButton46: TQvSpeedButton
          Left = 16
          Top = 92
          Width = 150
          Height = 60
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton45: TQvSpeedButton
          Left = 15
          Top = 164
          Width = 150
          Height = 60
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphRight
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton44: TQvSpeedButton
          Left = 14
          Top = 236
          Width = 150
          Height = 60
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphTop
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton33: TQvSpeedButton
          Left = 13
          Top = 308
          Width = 150
          Height = 60
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphBottom
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton51: TQvSpeedButton
          Left = 184
          Top = 92
          Width = 150
          Height = 60
          Alignment = taRightJustify
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton52: TQvSpeedButton
          Left = 183
          Top = 164
          Width = 150
          Height = 60
          Alignment = taRightJustify
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphRight
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton53: TQvSpeedButton
          Left = 182
          Top = 236
          Width = 150
          Height = 60
          Alignment = taRightJustify
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphTop
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton54: TQvSpeedButton
          Left = 181
          Top = 308
          Width = 150
          Height = 60
          Alignment = taRightJustify
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphBottom
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton55: TQvSpeedButton
          Left = 348
          Top = 92
          Width = 150
          Height = 60
          Alignment = taCenter
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton56: TQvSpeedButton
          Left = 347
          Top = 164
          Width = 150
          Height = 60
          Alignment = taCenter
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphRight
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton57: TQvSpeedButton
          Left = 346
          Top = 236
          Width = 150
          Height = 60
          Alignment = taCenter
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphTop
          NumGlyphs = 2
          WordWrap = True
        end
        object QvSpeedButton58: TQvSpeedButton
          Left = 345
          Top = 308
          Width = 150
          Height = 60
          Alignment = taCenter
          Caption = 'This text is too long for a "normal" button...'
          Glyph.Data = {
            76010000424D7601000000000000760000002800000020000000100000000100
            0400000000000001000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00DDD000000000
            0DDDDDD8888888888FDDDDD0FFFFFFFF0DDDDDD8FDFFFFFF8FDDDDD0F000000F
            0DDDDDD8F888888D8FDDDDD0FFFFFFFF0DDDDDF8FFFFFFFF8FFFD00000000000
            000DD88888888888888FD088888888888800D888888888888888D07777777777
            9780D8FDDDDDDDDD8D88D077777777777780D8FDDDDDDDDDDD88D0FFFFFFFFFF
            FF70D8DFFFFFFFFFFFF8DD0000000000000DDD8888888888888DDDDDD0F000FF
            0DDDDDDDD8F888DD8FDDDDDDD0FFFFFF0DDDDDDDD8FDFFFF8FDDDDDDD0F0000F
            0DDDDDDDD8F8888D8FDDDDDDD0FFFFFF0DDDDDDDD8FFFFFF8FDDDDDDD0000000
            0DDDDDDDD88888888DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          Layout = blGlyphBottom
          NumGlyphs = 2
          WordWrap = True
        end
        object Memo4: TMemo
          Left = 20
          Top = 16
          Width = 465
          Height = 33
          AccessibleName = 'About word wrapping'
          BorderStyle = bsNone
          Lines.Strings = (
            
              'You wanted it, you get it! Now both QvSpeedButton and QvButton know' +
              ' how to word-wrap '
            
              'multi-line captions! Of course with full support for text alignmen' +
              'ts and all the other fun stuff!')
          ParentColor = True
          ReadOnly = True
          TabOrder = 0
        end
      end
      object TPage
        Left = 0
        Top = 0
        Caption = 'Intro'
        object QvButton1: TQvButton
          Left = 24
          Top = 24
          Width = 200
          Height = 40
          Caption = 'ever seen an ultraflat button?'
          Color = 14935011
          ColorWhenDown = 11899524
          Flat = True
          HotTrackColor = 14603222
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          LightColor = 11899524
          ModalResult = 0
          ParentColor = False
          ShadowColor = 11899524
          TabOrder = 0
          UseHotTrackFont = False
        end
        object QvButton6: TQvButton
          Left = 252
          Top = 24
          Width = 200
          Height = 40
          Caption = '...or a golden one?'
          Color = 49344
          HotTrackColor = 57311
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          LightColor = clYellow
          ModalResult = 0
          ParentColor = False
          ShadowColor = clOlive
          Style = bsModern
          TabOrder = 1
          UseHotTrackFont = False
        end
        object Memo3: TMemo
          Left = 16
          Top = 100
          Width = 480
          Height = 37
          AccessibleName = 'About QvButton'
          BorderStyle = bsNone
          Lines.Strings = (
            
              'QvButton offers nearly the same properties as QvSpeedButton, yet i' +
              't''s a "real" button you can "click" '
            'with your keyboard!')
          ParentColor = True
          ReadOnly = True
          TabOrder = 2
        end
        object Button1: TButton
          Left = 48
          Top = 172
          Width = 100
          Height = 23
          Caption = 'Stock Button'
          TabOrder = 5
        end
        object QvButton3: TQvButton
          Left = 48
          Top = 212
          Width = 100
          Height = 23
          Caption = 'QvButton'
          Color = 14935011
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          ModalResult = 0
          ParentColor = False
          TabOrder = 4
          UseHotTrackFont = False
        end
        object QvButton2: TQvButton
          Left = 384
          Top = 348
          Width = 100
          Height = 23
          Caption = 'Close'
          Color = 15519380
          Glyph.Data = {
            DE010000424DDE01000000000000760000002800000024000000120000000100
            0400000000006801000000000000000000000000000000000000000000000000
            80000080000000808000800000008000800080800000C0C0C000808080000000
            FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF00333333333333
            3333333333333333333333330000333333333333333333333333333333333333
            00003333333333333333333333333F3333333333000033333323333333333333
            33338FF3333333330000333332A2333333333333333888FF3333333300003333
            2AAA2333333333333388888FF333333300003332AAAAA2333333333338888888
            FF3333330000332AA22AAA2333333333888888888FF33333000032AA2332AAA2
            333333388883388888FF3333000032A233332AAA2333333888333388888FF333
            00003323333332AAA2333333833333388888FF33000033333333332AAA233333
            3333333388888FF30000333333333332AAA2333333333333388888FF00003333
            333333332AAA2333333333333388888F000033333333333332AA233333333333
            3338888F00003333333333333322233333333333333388830000333333333333
            3333333333333333333333330000333333333333333333333333333333333333
            0000}
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clWindowText
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = []
          LightColor = 16574164
          ModalResult = 0
          NumGlyphs = 2
          ParentColor = False
          ShadowColor = clBlack
          Style = bsModern
          TabOrder = 3
          UseHotTrackFont = False
          OnClick = QvButton2Click
        end
      end
      object TPage
        Left = 0
        Top = 0
        Caption = 'Shapes'
        object Image1: TImage
          Left = 24
          Top = 308
          Width = 400
          Height = 50
          AccessibleName = 'Glyph of the shaped buttons'
          AutoSize = True
          Picture.Data = {
            07544269746D617056520000424D565200000000000036040000280000009001
            0000320000000100080000000000204E00000000000000000000000000000000
            0000FC02FC0070707000A8A8A800404040002088C800F6F6F600F5F5F500F4F4
            F400F3F3F300F2F2F200F1F1F100F0F0F000DDDDDD00DCDCDC00ADADAD00C9F8
            F800C8F7F700C7F6F600C7F5F500C6F4F400F7F7F700F8F8F800EFEFEF00EEEE
            EE00EDEDED00ECECEC00EBEBEB00DEDEDE00DBDBDB00CAF9F900CBFAFA00C5F3
            F300C4F2F200C3F1F100C3F0F000F9F9F900FAFAFA00EAEAEA00E9E9E900E7E7
            E700DFDFDF00DADADA00CBFBFB00CCFCFC00C2EFEF00C1EEEE00FBFBFB00FCFC
            FC00E6E6E600E4E4E400D9D9D900CDFDFD00BFECEC00BEEBEB00FDFDFD00E8E8
            E800E5E5E500E3E3E300E1E1E100D8D8D800AEAEAE00AFAFAF00B0B0B000C0ED
            ED00BDE9E900FEFEFE00FFFFFF00E2E2E200E0E0E000D7D7D700B1B1B100B2B2
            B200B3B3B300CEFEFE00CFFFFF00BEEAEA00BBE7E700B4B4B400B5B5B500B6B6
            B600BAE6E600D6D6D600B7B7B700B8B8B800B9B9B900BCE8E800B9E4E400D5D5
            D500BABABA00BBBBBB00BCBCBC00BAE5E500B7E2E200BDBDBD00BEBEBE00BFBF
            BF00B8E3E300D3D3D300D4D4D400C0C0C000C1C1C100C2C2C200B6E1E100B5DF
            DF00D2D2D200C3C3C300C4C4C400B6E0E000B4DEDE00D1D1D100C5C5C500C6C6
            C600C7C7C700B3DDDD00CFCFCF00C8C8C800C9C9C900B2DCDC00CDCDCD00CACA
            CA00CBCBCB00B1DADA00D0D0D000CCCCCC00B1DBDB00B0D9D900CECECE00AED7
            D700AFD8D800ADD6D60000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000010101010101
            0101010101010101010101010101000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000202
            0202020202020202020202020202020202020000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000030303030303030303030303030303030303030300000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000404040404040404040404040404040404040404000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000010101010101010101016F6F6F6F6F6F6F6F6F6F6F6F6F6F0101010101
            0101010101000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            00000000000000020202020202020202026D6D6D6D6D6D6D6D6D6D6D6D6D6D02
            0202020202020202020000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000000000000000000003030303030303030303453B3B323229291C1C1C0D
            0D0D0D0303030303030303030300000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000404040404040404040481818181818181
            8181818181818104040404040404040404000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            00000000000000000000000000000101010101016F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F010101010101000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000202020202026D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D0202020202020000
            0000000000000000000000000000000000000000000000000000000000000000
            000000000000000000000000000000000000000000000303030303036D616257
            5145453B3229291C1C0D0D0C0C1B1B1B1B2828282828282828281B1B03030303
            0303000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000040404040404
            8181818181818181818181818181818181818181818181818181818181818181
            0404040404040000000000000000000000000000000000000000000000000000
            000000000000000000000000000000000000000000000000000000010101016F
            6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F6F6F6F6F6F6F0101010100000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000002
            0202026D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D02020202000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000030303037E726D6861625751453B3232291C1C0D0C0C1B1B1B28284444
            44443A3A3A3A3A3A3A3A3A3A444428281B030303030000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000004040404818181818181818181818181818181818181818181
            8181818181818181818181818181818181818181810404040400000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            00000000000000010101016F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F010101
            0100000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000020202026D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            6D02020202000000000000000000000000000000000000000000000000000000
            00000000000000000000000000000003030303787B7E727A6861625751453B3B
            32291C1C0D0C0C1B1B28284444443A3A3A43434343434343434343434343433A
            3A4444281B030303030000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000004040404818181818181818181
            8181818181818181818181818181818181818181818181818181818181818181
            8181818181818181810404040400000000000000000000000000000000000000
            0000000000000000000000000000000000000000000101016F6F6F6F70707373
            737474747474747474747474737373737070706F6F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F01010100000000000000000000000000
            000000000000000000000000000000000000000000000000000202026D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D020202000000000000000000
            0000000000000000000000000000000000000000000000000000000000030303
            737778767E7A6D6861625751453B3232291C0D0D0C0C1B1B282844443A3A3A43
            434339393939393939393939393939394343433A3A44281B0303030000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000404048181818181817F7F7F7F7F808080808080807F7F7F7F7F7F81818181
            8181818181818181818181818181818181818181818181818181818104040400
            0000000000000000000000000000000000000000000000000000000000000000
            00000101016F70737474777878787B7B7B7B7B76767676767B7B7B7B7B7B7878
            787777777474737370706F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F0101010000000000000000000000000000000000000000000000000000
            0000000000000202026D6D6D6D6D686868686868686868686868686868686868
            686868686868686D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D02020200000000000000000000000000000000000000000000
            000000000000000000000303036E7074777B767E7A6D6861625751453B323229
            1C1C0D0C0C1B1B284444443A3A43434339393939313131313131313131313131
            3139393943433A44281B0C030303000000000000000000000000000000000000
            000000000000000000000000000004040481817F7F80807D7D7D797979797979
            7979797979797979797D7D7D7D7D8080807F7F7F818181818181818181818181
            8181818181818181818181818181810404040000000000000000000000000000
            00000000000000000000000000000000010101737778787B76767E7E72727272
            7A7A7A7A7A7A7A7A7A72727272727E7E7E7E76767B7B7B78787774747373706F
            6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F0101010000000000000000
            00000000000000000000000000000000000000000202026D6D68686868616161
            6161616161616161616161616161616161616161616168686868686868686D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D02020200000000
            000000000000000000000000000000000000000000000000030303696E707477
            7B767E726D686162575145453B3229291C0D0D0C1B1B282844443A3A43434339
            3939393131313131313838383838313131313139393943433A44281B0C030303
            000000000000000000000000000000000000000000000000000000000404047F
            807D7D79797C7C7C757575757575717171717175757575757575757C7C7C7C79
            79797D7D7D8080807F7F81818181818181818181818181818181818181818181
            8104040400000000000000000000000000000000000000000000000000000001
            01777B767E72727A6D6D6D686868616161616161616161616168686868686D6D
            6D7A7A7A72727E7E76767B7B78787774747370706F6F6F6F6F6F6F6F6F6F6F6F
            6F6F6F6F6F6F6F01010000000000000000000000000000000000000000000000
            0000000202686868616161616162626262626262626262626262626262626262
            626262626161616161616161616868686868686D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D020200000000000000000000000000000000000000
            00000000000000030364696E70737778767E727A6D6861625751453B3B32291C
            1C0D0C0C1B1B282844443A3A4343433939393131313131383838383838383838
            3831313131393939433A3A44281B0D0303000000000000000000000000000000
            000000000000000000000004047D79797C75757171716C6C6C6C676767676767
            67676767676C6C6C6C6C6C71717171757575757C7C7979797D7D80807F7F8181
            8181818181818181818181818181818181818104040000000000000000000000
            0000000000000000000000000001017B7E727A6D686861616262575757575151
            515151515151515157575757576262626261616868686D6D7A7A72727E76767B
            7B7877747473706F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F6F01010000000000
            0000000000000000000000000000000000020268616161616262626262626257
            5757575757575757575757575757575762626262626262626262626161616161
            616168686868686D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D020200
            00000000000000000000000000000000000000000003035E63656A6F7374777B
            767E727A686161625751453B3232291C1C0D0C0C1B1B282844443A3A43434339
            3939313131313138383838383838383838383831313139393943433A44281B0C
            1C0303000000000000000000000000000000000000000000000404797C757171
            6C6C67676B6B6B6B6B666666666666666666666666666B6B6B6B6B676767676C
            6C6C6C71717575757C7C79797D7D80807F7F8181818181818181818181818181
            818181818104040000000000000000000000000000000000000000010101726D
            686162625751514545453B3B3B3B3B3B32323232323B3B3B3B3B3B3B45454551
            51515757576262616168686D6D7A7A727E7E767B7878777473706F6F6F6F6F6F
            6F6F6F6F6F6F6F6F6F6F01010100000000000000000000000000000000000002
            0202616162626262575757575757575757575151515151515151575757575757
            5757575757575757626262626262626261616161616168686868686D6D6D6D6D
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D020202000000000000000000000000000000
            0000000303035D63656A6E707377787B767E7A6D686162625751453B3B32291C
            1C0D0D0C1B1B282844443A3A3A43434339393931313131313838383838383838
            38383831313131393939433A3A44281B0C1C0303030000000000000000000000
            0000000000000004040475716C67676B6B6666665C5C5C5C6060606060606060
            60606060605C5C5C5C5C5C666666666B6B6B6767676C6C6C717175757C7C7979
            7D7D80807F818181818181818181818181818181818104040400000000000000
            0000000000000000000001017A6861625751453B3B3232292929291C1C1C1C1C
            1C1C1C1C1C1C1C1C1C29292929293232323B3B3B45455151575762626161686D
            6D7A72727E767B7B78777473706F6F6F6F6F6F6F6F6F6F6F6F6F6F6F01010000
            0000000000000000000000000000020261626262575757575751515151515151
            5151515151515151515151515151515151515151515757575757575757576262
            62626262616161616168686868686D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D
            0202000000000000000000000000000000000303585A5F64656A6F707377787B
            767E7A6D68686162575145453B3229291C0D0D0C0C1B1B282844443A3A3A4343
            433939393131313131313838383838383838313131313139393943433A444428
            1B0C1C290303000000000000000000000000000000000404716C676B66665C5C
            60606056565656565B5B5B5B5B5B5B5B5B5B5B5B565656565656606060605C5C
            5C5C6666666B6B6767676C6C717175757C7C797D7D80807F8181818181818181
            818181818181818104040000000000000000000000000000000101686257453B
            3232291C1C1C0D0D0C0C0C0C0C0C1B1B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D1C
            1C1C29292932323B3B454551515762626161686D7A7A727E767B787877747370
            6F6F6F6F6F6F6F6F6F6F6F6F6F01010000000000000000000000000000020262
            6257575751515151515151454545454545454545454545454545454545454545
            4551515151515151515151575757575757576262626262626161616168686868
            6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D6D020200000000000000000000000000
            00030354595D5F64696A6F707477787B767E727A6D686162575151453B323229
            1C1C0D0D0C0C1B1B282844443A3A3A4343433939393931313131313131313131
            3131313131313139393943433A3A44281B0C0D1C320303000000000000000000
            000000000004046C6B665C5C606056565B5B5B505050505050504C4C4C4C4C4C
            4C50505050505050505B5B5B5B565656566060605C5C5C66666B6B6767676C6C
            7175757C7C797D7D807F7F818181818181818181818181818104040000000000
            0000000000000000010157513B32291C1C0D0C0C1B1B1B282828444444444444
            4444444444444444282828281B1B1B1B0C0C0C0D0D1C1C292932323B3B454551
            5757626161686D7A7A727E767B78777473706F6F6F6F6F6F6F6F6F6F6F6F0101
            0000000000000000000000000202625757515151514545454545454545454545
            3B3B3B3B3B3B3B3B3B3B45454545454545454545454545455151515151515151
            575757575757626262626261616161686868686D6D6D6D6D6D6D6D6D6D6D6D6D
            6D6D0202000000000000000000000000030352585A5E6364696A6F707377787B
            767E727A6D68616262575145453B3232291C1C0D0D0C0C1B1B282844443A3A3A
            434343433939393939313131313131313131313131393939394343433A3A4428
            281B0C0D293B030300000000000000000000000004046B665C6056565B5B5050
            4C4C4C4C555555555555555555555555555555555555554C4C4C4C4C50505050
            5B5B5B56565660605C5C5C66666B6B67676C6C7175757C79797D80807F818181
            81818181818181818181040400000000000000000000000101513B321C0D0C0C
            1B282844443A3A3A3A434343434343434343434343434343433A3A3A3A444444
            2828281B1B1B0C0C0D0D1C1C2929323B3B45515157626161686D7A727E767B78
            777473706F6F6F6F6F6F6F6F6F6F6F0101000000000000000000000202575751
            515145454545453B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B3B
            3B3B3B3B45454545454545454551515151515157575757575762626262626161
            61616868686D6D6D6D6D6D6D6D6D6D6D6D6D6D02020000000000000000000003
            034E53585A5E6364696A6F7073747778767E727A7A6D686162575751453B3B32
            32291C1C0D0D0C0C1B1B28282844443A3A3A4343434343393939393939393939
            39393939393939394343433A3A444428281B0C0D1C3245030300000000000000
            0000000404666056565B50504C4C555555404040404B4B4B4B4B4B4B4B4B4B4B
            4B4B4B4B404040404040555555554C4C4C4C5050505B5B56565660605C5C6666
            6B6B67676C7171757C7C797D7D807F8181818181818181818181810404000000
            00000000000001013B291C0D0C1B28443A3A4343393939393131313131313131
            31313131313131313139393939434343433A3A44444428281B1B0C0C0D0D1C29
            29323B3B455151576261686D6D7A727E767B777473706F6F6F6F6F6F6F6F6F6F
            010100000000000000000202575151454545453B3B3B3B3B3B3B3B3232323232
            32323232323232323232323232323B3B3B3B3B3B3B3B3B3B3B45454545454545
            45515151515151575757575762626262616161616868686D6D6D6D6D6D6D6D6D
            6D6D6D6D020200000000000000000303484F53585A5E5F64656A6E6F73747778
            7B767E727A6D6868616257575145453B3232291C1C0D0D0C0C1B1B1B28284444
            443A3A3A3A4343434343433939393939393939393943434343433A3A44442828
            1B1B0C0D1C323B510303000000000000000004045C565B50504C555540404B4B
            4B4B3535353535353534343434343435353535353535354B4B4B4B4B40404040
            5555554C4C4C5050505B5B565660605C5C66666B6B676C6C7175757C797D7D80
            7F81818181818181818181810404000000000000000101321C0C1B28443A4343
            3939313138383830303030303030272727303030303030303038383838313131
            3139394343433A3A444428281B1B0C0D0D1C1C29323B3B455157626261686D7A
            727E767B7774736F6F6F6F6F6F6F6F6F6F010100000000000002025151454545
            3B3B3B3B3B323232323232323232323232323232323232323232323232323232
            32323232323B3B3B3B3B3B3B3B3B454545454545515151515151575757576262
            6262616161616868686D6D6D6D6D6D6D6D6D6D6D6D0202000000000000030346
            4D4F53585A5E5F6465696E6F70737477787B767E727A6D686861625757514545
            3B323229291C1C0D0D0C0C1B1B1B2828284444443A3A3A3A3A43434343434343
            434343434343433A3A3A3A444428281B1B0C0D0D1C323B516203030000000000
            000404605B504C5555404B4B4B353535343434343F3F3F3F3F3F3F3F3F3F3F3F
            3F3F3F3F343434343434353535354B4B4B4040404055554C4C4C50505B5B5656
            60605C5C66666B67676C7171757C797D7D807F81818181818181818181040400
            000000000001290D1B28443A4339313838303030272727373737373737373726
            37373737373737373727272727303030383838313131393943433A3A4444281B
            1B0C0D0D1C2929323B455151576261686D7A727E7B787774706F6F6F6F6F6F6F
            6F6F0100000000000002515145453B3B3B3B3232323232323229292929292929
            29292929292929292929292929292932323232323232323232323B3B3B3B3B3B
            3B45454545454551515151515757575762626262616161616868686D6D6D6D6D
            6D6D6D6D6D6D02000000000000033C464D4F5358595D5F6364696A6E6F707477
            787B7B767E727A6D6868616257575151453B3B323229291C1C0D0D0C0C0C1B1B
            2828282844444444443A3A3A3A3A3A3A3A3A3A3A3A3A3A3A4444444428281B1B
            0C0C0D1C29323B5157680300000000000004565B4C5540404B35353434343F3F
            3F2D2D2D2D2D2D2D2D2D2D2C2D2D2D2D2D2D2D2D2D2D2D3F3F3F3F3F34343435
            3535354B4B4B40405555554C4C50505B5B565660605C66666B67676C7171757C
            797D807F8181818181818181818104000000000001010C284443393138383027
            2737373726262625252525252525252525252525252525252626262626373737
            272727303038383131313943433A3A4444281B1B0C0D0D1C29323B4545515762
            61686D7A7E767B7874736F6F6F6F6F6F6F6F010100000000020245453B3B3B32
            3232323229292929292929292929292929292929292929292929292929292929
            29292929293232323232323232323B3B3B3B3B3B454545454545515151515757
            5757576262626161616868686D6D6D6D6D6D6D6D6D6D02020000000003033C46
            484E5254595A5E5F6465696A6F70737477787B76767E727A6D6D686162625751
            5145453B3B323229291C1C0D0D0D0C0C1B1B1B1B282828284444444444444444
            4444444444444444442828281B1B1B0C0C0D1C29293245515761030300000000
            0404504C55404B3534343F3F2D2D2D2D2C2C2C2C2C2222222222222222222222
            22222C2C2C2C2C2C2C2D2D2D2D3F3F3F3F3434343535354B4B40405555554C4C
            50505B565660605C66666B67676C7175757C797D807F81818181818181810404
            00000000010C283A4331383027273726262525251A1A1A1A1919191919191919
            191919191919191A1A1A1A1A2525252626263737372727303038383131393943
            3A3A4428281B0C0C0D1C29323B3B45515762616D7A727E76787773706F6F6F6F
            6F6F6F01000000000245453B3B3232323229292929292929291C1C1C1C1C1C1C
            1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C2929292929292929292929323232323232
            323B3B3B3B3B3B45454545455151515151575757626262626161616868686D6D
            6D6D6D6D6D6D6D0200000000030E3C3E484E5253585A5D5E636465696E6F7073
            7477787B7B767E727A7A6D686161626257515145453B3B323229291C1C1C0D0D
            0D0C0C0C1B1B1B1B28282828282828282828282828282828281B1B1B0C0C0C0D
            0D1C2929323B455162687A0300000000045055404B3534343F2D2D2C2C2C2222
            22222221212121212121212121212121212121212222222222222C2C2C2C2D2D
            2D2D3F3F3F34343535354B4B404055554C4C50505B5B5660605C66666B67676C
            71757C797D807F8181818181818181040000000001283A393830273737262525
            1A1A191919181818181717171717171717171717171818181818191919191A1A
            1A2525252626373727273030383831313943433A4444281B0C0C0D1C29323B45
            51576261686D7A7E767B7774706F6F6F6F6F6F010000000002453B3B32323229
            292929291C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C1C
            1C1C1C1C1C2929292929292929323232323232323B3B3B3B3B3B454545455151
            5151575757576262626161616868686D6D6D6D6D6D6D6D0200000000030E0E3E
            474D4F5354595A5D5F6364656A6E6F7073747777787B767E72727A6D6D686161
            625757515145453B3B32322929291C1C1C0D0D0D0C0C0C0C0C1B1B1B1B1B1B1B
            1B1B1B1B1B1B1B1B1B0C0C0C0D0D0D1C1C2932323B45515761687A0300000000
            0455403534343F2D2D2C2C222221212121202020202020202020202020202020
            2020202020202121212121222222222C2C2C2D2D2D3F3F3F34343535354B4B40
            4055554C50505B5B5660605C66666B676C7175757C797D7F8181818181818104
            000000010143313830372626251A1919181818171717161616161616160B0B0B
            0B1616161616161616171717171818181919191A1A2525252626373727303038
            38313939433A3A44281B1B0C0D1C29323B45515762616D7A727E7B7874706F6F
            6F6F6F0101000002023B323232292929291C1C1C1C1C1C1C1C0D0D0D0D0D0D0D
            0D0D0D0D0D0D0D0D0D0D0D0D0D1C1C1C1C1C1C1C1C1C1C1C1C29292929292929
            323232323232323B3B3B3B3B4545454551515151575757576262626161616868
            6D6D6D6D6D6D6D0202000003030E0E3D46484E525358595A5E5F6364656A6E6F
            7070737477787B76767E727A7A6D68686161625757515145453B3B3B32322929
            291C1C1C1C0D0D0D0D0D0C0C0C0C0C0C0C0C0C0C0C0C0C0C0D0D0D0D1C1C1C29
            29323B3B45515762616D720303000004044035343F2D2C2C2222212121202020
            1F1F1F1F1F1F1F13131313131313131F1F1F1F1F1F1F1F202020202021212122
            2222222C2C2C2D2D3F3F3F343435354B4B404055554C4C505B5B5660605C666B
            67676C71757C797D8081818181818104040000013A3938273726251A19181817
            171616160B0B0B0B0A0A0A0A0A0A0A0A0A0A0A0A0A0A0B0B0B0B0B1616161617
            171718181919191A1A25252626372727303038313139433A3A44281B0C0D0D1C
            29323B45576261687A727E7B7874706F6F6F6F6F010000023B3232322929291C
            1C1C1C1C1C0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D0D
            0D0D0D1C1C1C1C1C1C1C1C1C292929292929293232323232323B3B3B3B3B4545
            45455151515157575762626261616168686D6D6D6D6D6D6D020000030E0E0E3C
            3E474D4E525358595A5E5F636465696A6E6F7073747778787B767E7E727A7A6D
            686861616262575751514545453B3B323232292929291C1C1C1C1C1C0D0D0D0D
            0D0D0D0D0D0D1C1C1C1C1C29292932323B3B454551576261687A7E7B03000004
            4035343F2D2C2222212120201F1F1F1313131313131212121212121212121212
            13131313131313131F1F1F1F202020202121212222222C2C2C2D2D3F3F343435
            354B4B404055554C50505B5656605C66666B676C71757C797D80818181818181
            0400000139382737251A1918181716160B0B0A0A0A0909090909090908080808
            0809090909090909090A0A0A0A0B0B0B161616171718181819191A1A25262637
            3727303038313139433A3A44281B0C0D1C29323B45515761686D727E7B787470
            6F6F6F6F010000023B323229291C1C1C1C1C0D0D0D0D0D0D0D0D0D0D0C0C0C0C
            0C0C0C0C0C0C0C0C0C0C0D0D0D0D0D0D0D0D0D0D0D0D0D1C1C1C1C1C1C1C1C29
            29292929292932323232323B3B3B3B3B45454545515151575757626262616161
            68686D6D6D6D6D6D020000030E0E0E0E3D46474D4F525458595A5E5F63646569
            6A6E6F7073737477787B7B767E7E727A7A6D6D68686162626257575151454545
            3B3B3B3B323232322929292929292929292929292929292929293232323B3B3B
            45455157576261687A727678030000044B343F2D2C222120201F1F1F13131312
            121212121211111111111111111111111112121212121212131313131F1F1F1F
            2020202121212222222C2C2D2D3F3F3F3434354B4B4040554C4C505B5B56605C
            5C666B676C71757C797D7F818181818104000001313037251A19181716160B0A
            0A09090908080808070707070707070707070707070808080808080909090A0A
            0A0B0B0B16161717181818191A1A252526373727303038313139433A44281B0C
            0C0D29323B45515761686D727E7B77736F6F6F6F01000002323229291C1C1C1C
            0D0D0D0D0D0D0D0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C
            0D0D0D0D0D0D0D0D0D0D0D1C1C1C1C1C1C1C29292929292932323232323B3B3B
            3B4545454551515157575762626261616168686D6D6D6D6D020000030E0E0E0E
            0E3D46484D4F525458595A5D5E636465696A6A6E6F7073747477787B7B767E7E
            72727A6D6D686861616262625757515151454545453B3B3B3B3B323232323232
            32323232323232323B3B3B3B454545515157576261686D7A72767B7403000004
            353F2D2C2221201F1F1313131212121111111111101010101010101010101010
            101111111111111112121212121313131F1F1F20202021212122222C2C2D2D2D
            3F3F3435354B4B4055554C50505B5656605C666B676C71757C79807F81818181
            040000013837261A191817160B0A0A0909080807070707060606060606060606
            0606060606060607070707070808080909090A0A0A0B0B16161717181819191A
            252526263727303038313943433A44281B0C0D1C293B45515761687A72767874
            706F6F6F010000023229291C1C1C0D0D0D0D0D0D0C0C0C0C0C0C0C0C0C0C0C0C
            0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0D0D0D0D0D0D0D0D1C1C1C
            1C1C1C1C292929292929323232323B3B3B3B3B45454551515151575757626261
            6168686D6D6D6D6D020000030E0E0E0E0E3C3D46484D4F525358595A5D5E5F63
            6465696A6E6F6F707374747778787B76767E72727A7A6D6D6868686161626262
            57575751515151454545454545453B3B3B3B3B3B454545454545455151515757
            62626168686D7A72767B777003000004342D2C2221201F1F1312121211111110
            10101010100F0F0F0F0F0F0F0F0F0F0F0F101010101010101111111112121212
            1313131F1F1F202020212122222C2C2C2D3F3F343435354B4040554C4C505B56
            56605C666B676C71757C7D80818181810400000101261A1918160B0B0A090808
            0707070606060505050505050514141414050505050505050506060606070707
            08080809090A0A0A0B0B161617181819191A2525263737273038383139433A44
            281B0C0D1C293B45515761687A7E7678736F6F01010000020229291C1C0D0D0D
            0D0D0C0C0C0C0C0C0C0C0C1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B0C0C0C0C
            0C0C0C0C0C0C0C0C0D0D0D0D0D0D0D0D1C1C1C1C1C1C29292929293232323232
            3B3B3B3B454545515151515757626262616168686D6D6D0202000003030E0E0E
            0E0E3C3E46484D4E52535458595A5E5F63636465696A6E6F6F70737474777878
            7B7B767E7E72727A7A7A6D6D6868686161616262625757575757515151515151
            5151515151515151575757576262626161686D6D7A727E767B77730303000004
            042C2221201F131312121111101010100F0F0F0F0F0F1D1D1D1D1D1D1D1D1D1D
            0F0F0F0F0F0F0F1010101010111111111212121313131F1F1F2020212122222C
            2C2D2D3F3F3434354B4B4055554C505B5B56605C666B676C717C797D7F818104
            0400000001261A18170B0A0A0908070706060505051414141414141515151515
            1515151414141414141405050506060606070708080809090A0A0B0B16161717
            1819191A25252637273030383139433A44281B0C0D1C293B455162616D72767B
            74706F010000000002291C1C1C0D0D0D0C0C0C0C0C0C0C1B1B1B1B1B1B1B1B1B
            1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B0C0C0C0C0C0C0C0C0C0C0D0D0D0D0D
            0D0D1C1C1C1C1C1C2929292929323232323B3B3B3B4545455151515757576262
            626161686D6D6D0200000000030E0E0E0E0E0E3C3D46474D4E4F525458595A5D
            5E5F63646565696A6E6F6F70737374777778787B7B76767E7E72727A7A6D6D6D
            686868686161616162626262626262626262626262626262626261616168686D
            6D7A7A727E767B7877736F0300000000042C21201F13131211111010100F0F0F
            1D1D1D1D1D1D1D1D1E1E1E1E1E1E1D1D1D1D1D1D1D1D1D0F0F0F0F0F10101011
            11111112121213131F1F1F2020212122222C2C2D2D3F343435354B4055554C50
            5B5B56605C666B6771757C7D808181040000000001251917160B0A0908070606
            0505141414151515151523232323232323232323151515151515141414140505
            050606060707080809090A0A0B0B1616171818191A1A25263737273038313943
            3A44281B0C0D1C323B455762687A7E7B77706F010000000002291C1C0D0D0D0C
            0C0C0C0C1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B
            1B1B1B1B0C0C0C0C0C0C0C0C0C0D0D0D0D0D0D0D1C1C1C1C1C29292929293232
            32323B3B3B3B4545455151515757576262616168686D6D0200000000030E0E0E
            0E0E0E0E0E3D3E47484D4F52535458595A5D5E5F63646465696A6E6E6F707073
            7374777778787B7B76767E7E7E72727A7A7A7A6D6D6D6D686868686868616161
            616161616168686868686D6D6D7A7A7A727E7E767B787774736F690300000000
            042C21201F1312111110100F0F0F1D1D1D1D1E1E1E1E1E1E1E1E1E1E1E1E1E1E
            1E1E1E1E1E1D1D1D1D1D1D0F0F0F0F10101011111112121213131F1F20202021
            2122222C2D2D3F3F3435354B4055554C505B56605C666B676C717C7980818104
            00000000010119170B0A09080706060514141515152323232323242424242424
            242424242323232323231515151514141405050506060707080809090A0A0B0B
            1617171819191A252626372730383139433A44281B0C1C2932455162616D7276
            777301010000000002021C1C0D0D0C0C0C0C0C1B1B1B1B1B1B1B1B1B1B282828
            2828282828282828281B1B1B1B1B1B1B1B1B1B1B1B1B1B0C0C0C0C0C0C0C0C0D
            0D0D0D0D0D0D1C1C1C1C1C29292929323232323B3B3B3B454545515151575762
            62616168686D02020000000003030E0E0E0E0E0E0E0E3C3E46484D4E4F525354
            58595A5D5E5F6363646569696A6E6E6F707073737477777878787B7B7676767E
            7E7E7272727A7A7A7A7A7A6D6D6D6D6D6D6D6D6D6D6D7A7A7A7A7A7272727E7E
            767B7B78777473706E690303000000000404211F1312121110100F0F1D1D1D1E
            1E1E1E2A2A2A2A2A2A2A2A2A2A2A2A2A2A2A2A2A1E1E1E1E1E1E1D1D1D1D0F0F
            0F10101011111112121213131F1F2020212122222C2C2D3F3F3435354B405555
            4C505B56605C666B677175797D7F040400000000000119170B0A080706060514
            14151523232324242424242E2E2E2E2E2E2F2F2E2E2E2E242424232323231515
            15141414050506060707080809090A0A0B1616171818191A2526263727303831
            39433A44280C0D1C293B4557616D7276787301000000000000021C1C0D0D0C0C
            0C0C1B1B1B1B1B1B1B282828282828282828282828282828282828282828281B
            1B1B1B1B1B1B1B1B1B1B0C0C0C0C0C0C0C0D0D0D0D0D0D1C1C1C1C1C29292929
            323232323B3B3B3B454545515157575762626168686D02000000000000030E0E
            0E0E0E0E0E0E0E3C3D3E47484D4E4F52535458595A5D5E5F5F63646565696A6A
            6E6E6F70707373747477777778787B7B7B767676767E7E7E7E7E727272727272
            727272727272727E7E7E7E7676767B7B7877777473706F6A6563030000000000
            0004211F13121110100F0F1D1D1E1E1E2A2A2A2A2A2A2B2B2B2B2B2B2B333333
            2B2B2B2A2A2A2A2A1E1E1E1E1E1D1D1D0F0F0F101010111111121213131F1F1F
            20212122222C2C2D3F3F3435354B40554C50505B5660666B676C757C7D7F0400
            00000000000101170B09080706051414151523232424242E2E2F364242424242
            42424242424242424242362F242423232315151414140505060607070808090A
            0A0B0B16171818191A252626372730383139433A281B0C1C2932455762687A76
            77010100000000000002021C0D0D0C0C0C1B1B1B1B1B1B282828282828282828
            2828282828282828282828282828282828281B1B1B1B1B1B1B1B1B1B0C0C0C0C
            0C0C0C0D0D0D0D0D1C1C1C1C1C29292929323232323B3B3B4545455151515757
            6262616868020200000000000003030E0E0E0E0E0E0E0E0E0E3C3E4647484D4E
            4F52535458595A5D5D5E5F6363646565696A6A6E6E6F6F707073737474747777
            77787878787B7B7B7B7B767676767676767676767676767B7B7B7B7878777774
            7473706F6F6A69645F0303000000000000040420131211100F0F1D1D1E1E1E2A
            2A2A2B2B2B33494A4A4A4A4A4A4A4A4A4A4A4A4A4A4A49332B2A2A1E1E1E1E1D
            1D1D0F0F0F101010111112121213131F1F20202122222C2C2D3F3F34354B4B40
            554C505B56605C66676C757C7D04040000000000000001010B0A080706051415
            15232324242E2F41424242424242424242424242424242424242424242412F24
            23232315151414140505060607080809090A0B0B16171818191A252637272730
            3139433A44280C0D1C324551626872760101000000000000000002020D0D0C0C
            0C1B1B1B1B1B2828282828282828282828282828282828282828282828282828
            282828281B1B1B1B1B1B1B1B1B0C0C0C0C0C0C0C0D0D0D0D0D1C1C1C1C1C2929
            2929323232323B3B3B4545515151575762626168020200000000000000000303
            0E0E0E0E0E0E0E0E0E0E0E3D3E4647484D4E4F5253545859595A5D5E5E5F6363
            64656569696A6A6E6E6F6F707070737373747474747777777777787878787878
            787878787878777777777474747373706F6F6E6A6965635E0303000000000000
            00000404131211100F0F1D1E1E1E2A2A2A2B334A4A4A4A4A4A4A4A4A4A4A4A4A
            4A4A4A4A4A4A4A4A4A4A332B2A2A1E1E1E1D1D1D0F0F0F101011111112121313
            1F1F20202122222C2D2D3F3434354B40554C505B56605C66676C757904040000
            0000000000000001010A080706051415232324242F4142424242424242424242
            424242424242424242424242424242422F242323231515141405050606070708
            09090A0B0B16171818191A25263727303831394344281B0D1C324551626D7201
            010000000000000000000002020D0C0C0C1B1B1B1B1B28282828282828282828
            28282828282828282828282828282828282828282828281B1B1B1B1B1B1B1B0C
            0C0C0C0C0C0D0D0D0D0D1C1C1C1C1C292929293232323B3B3B45454551515757
            62626102020000000000000000000003030E0E0E0E0E0E0E0E0E0E0E0E3D3E46
            47484D4E4F525353545859595A5D5E5E5F5F636464656569696A6A6A6E6E6F6F
            6F7070707073737373737374747474747474747473737373737070706F6F6E6E
            6A696564635F5D03030000000000000000000004041211100F1D1D1E1E2A2A2B
            334A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A332A2A1E
            1E1E1E1D1D1D0F0F1010101111121213131F1F20212122222C2D3F3F34354B40
            40554C505B605C66676C75040400000000000000000000000101090706051415
            2324242F41424242424242424242424242424242424242424242424242424242
            423624242323151514140505060607070809090A0B16161718191A2526263730
            383139433A281B0D1C324557616D010100000000000000000000000002020D0C
            0C1B1B1B1B282828282828282828284444444444444444444444442828282828
            28282828282828281B1B1B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D0D1C1C1C1C29
            2929293232323B3B3B4545455151575762610202000000000000000000000000
            03030E0E0E0E0E0E0E0E0E0E0E0E0E3C3E464748484D4E4F525353545859595A
            5D5D5E5E5F5F6363646465656969696A6A6A6E6E6E6E6F6F6F6F6F6F6F707070
            706F6F6F6F6F6F6F6E6E6E6A6A69696564635F5E5D5903030000000000000000
            00000000040412100F0F1D1E1E2A2A334A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A
            4A4A4A4A4A4A4A4A4A4A4A4A4A492B2A2A1E1E1E1D1D1D0F0F10101011111212
            13131F20202121222C2C2D3F3435354B40554C505B605C666771040400000000
            0000000000000000000101080705141523232436424242424242424242424242
            4242424242424242424242424242424242422F24242323151514140505060607
            0808090A0A0B16171818191A25263727303139433A281B0D1C32455768010100
            0000000000000000000000000002020C0C1B1B1B1B2828282828282828444444
            444444444444444444444444444428282828282828282828281B1B1B1B1B1B1B
            1B0C0C0C0C0C0C0D0D0D0D1C1C1C1C1C2929293232323B3B3B45454551515757
            620202000000000000000000000000000003030E0E0E0E0E0E0E0E0E0E0E0E0E
            0E3C3D3E4647484D4E4E4F525353545858595A5A5D5D5E5E5F5F636363646464
            656565696969696A6A6A6A6A6A6A6A6A6A6A6A6A6A6A6969696565656463635F
            5E5D5A595403030000000000000000000000000000040411100F1D1E1E2A2B49
            4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A332A
            2A2A1E1E1E1D1D1D0F0F10101111121213131F1F202121222C2C2D3F3434354B
            40554C5056605C6B6C0404000000000000000000000000000000010108060514
            1523243642424242424242424242424242424242424242424242424242424242
            42422F2E242423231515141405050607070809090A0B16161718191A25263727
            303839433A281B0D293B51610101000000000000000000000000000000000202
            0C0C1B1B1B1B2828282828282844444444444444444444444444444444444444
            282828282828282828281B1B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D0D1C1C1C1C
            2929293232323B3B3B4545515157576202020000000000000000000000000000
            000003030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E3C3D3E4647484D4D4E4F5252
            535454585859595A5A5D5D5E5E5E5F5F5F636363646464646464656565656565
            656564646464646363635F5F5E5D5D5A59585352030300000000000000000000
            000000000000040411100F1D1E2A2A494A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A
            4A4A4A4A4A4A4A4A4A4A4A4A4A4A332B2A2A2A1E1E1E1D1D1D0F0F1010111112
            1213131F20202122222C2D3F3434354B40554C5B566066670404000000000000
            000000000000000000000001010106051523242E414242424242424242424242
            4242424242424242424242424242424242412F2E2E2424232315151414050606
            070808090A0B0B161718191A252637273031394344280C1C3245010101000000
            0000000000000000000000000000000202020C1B1B1B28282828282828444444
            4444444444444444444444444444444444282828282828282828281B1B1B1B1B
            1B1B0C0C0C0C0C0D0D0D0D0D1C1C1C1C2929293232323B3B3B45455151570202
            020000000000000000000000000000000000000303030E0E0E0E0E0E0E0E0E0E
            0E0E0E0E0E0E3C3D3D3E464748484D4E4E4F525253535454585859595A5A5A5D
            5D5D5E5E5E5E5E5F5F5F5F5F5F5F5F5F5F5F5F5F5E5E5E5E5D5D5A5A59585453
            524F0303030000000000000000000000000000000000000404040F1D1E1E2A2B
            4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A332B
            2B2A2A2A1E1E1E1D1D0F0F10101111121213131F20202122222C2D3F3434354B
            554C505B605C0404040000000000000000000000000000000000000000010106
            051523242E414242424242424242424242424242424242424242424242424242
            412F2E2E2E2424232315151414050506070708090A0B0B161718191A25263727
            3831393A441B0D293B0101000000000000000000000000000000000000000000
            0002020C1B1B1B28282828282828444444444444444444444444444444444444
            4444282828282828282828281B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D1C1C1C1C
            2929293232323B3B454551515702020000000000000000000000000000000000
            000000000003030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E3C3D3E464647
            48484D4E4E4F4F52525353545454585858595959595A5A5A5A5A5A5A5A5A5A5A
            5A5A5A5A595959585854545352524E4D48030300000000000000000000000000
            0000000000000000000404101D1D1E2A2B4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A
            4A4A4A4A4A4A4A4A4A4A4A4A4A332B2B2B2A2A2A1E1E1E1D1D0F0F1010101112
            1213131F20202122222C2D3F34354B40554C5B565C0404000000000000000000
            000000000000000000000000000000010105141523242F414242424242424242
            424242424242424242424242424242362F2F2F2E2E2424232315151414050506
            070808090A0B0B161718191A25372730383943441B0D29010100000000000000
            0000000000000000000000000000000000000002021B1B1B2828282828282844
            444444444444444444444444444444444444282828282828282828281B1B1B1B
            1B1B0C0C0C0C0C0D0D0D0D0D1C1C1C1C29292932323B3B3B4545510202000000
            000000000000000000000000000000000000000000000003030E0E0E0E0E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0E3C3D3D3E4646474748484D4D4E4E4F4F525252
            535353535454545454545454545454545454545453535352524F4E4D48474603
            03000000000000000000000000000000000000000000000000000004040F1D1E
            2A2A334A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4933332B2B
            2B2A2A2A1E1E1E1D1D0F0F10101111121213131F202021222C2D2D3F34354B55
            4C50560404000000000000000000000000000000000000000000000000000000
            010101051523242E2E2F4142424242424242424242424242424242424136362F
            2F2F2E2E2E2424232315151414050606070809090A0B161718191A2526373038
            314344280D010101000000000000000000000000000000000000000000000000
            000000000202021B1B1B28282828282828444444444444444444444444444444
            44282828282828282828281B1B1B1B1B1B1B0C0C0C0C0C0D0D0D0D1C1C1C1C29
            29293232323B3B45450202020000000000000000000000000000000000000000
            00000000000000000303030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E
            0E3C3C3D3D3E464647474748484D4D4D4E4E4E4E4F4F4F4F4F4F4F4F4F4F4F4F
            4F4F4E4E4E4D4D484847463E3D03030300000000000000000000000000000000
            0000000000000000000000000404041D1E1E2A2B2B334A4A4A4A4A4A4A4A4A4A
            4A4A4A4A4A4A4A4A4933333333332B2B2B2A2A2A1E1E1E1D1D0F0F1010111112
            12131F1F202122222C2D3F34354B404C50040404000000000000000000000000
            00000000000000000000000000000000000001010114152324242E2F2F2F3636
            41414142414141414136363636362F2F2F2E2E2E242423232315141405050607
            0708090A0B161617181925263727383143441B01010100000000000000000000
            000000000000000000000000000000000000000000000202021B1B1B28282828
            2828282844444444444444444444444428282828282828282828281B1B1B1B1B
            1B0C0C0C0C0C0C0D0D0D0D1C1C1C2929293232323B3B45020202000000000000
            00000000000000000000000000000000000000000000000000000303030E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E3C3C3D3D3E3E464646
            474747474748484848484848484848484747474646463E3D3C0E0E0303030000
            0000000000000000000000000000000000000000000000000000000000000404
            041D1E1E2A2B2B2B33333349494A4A4A4A4A49494949493333333333332B2B2B
            2A2A2A2A1E1E1D1D1D0F0F101011121213131F202121222C2D3F34354B404C04
            0404000000000000000000000000000000000000000000000000000000000000
            0000000000010101152323242E2E2F2F2F2F3636363636363636362F2F2F2F2F
            2E2E2E2424232315151414050506070708090A0B0B161718192526373038393A
            0101010000000000000000000000000000000000000000000000000000000000
            0000000000000000000202021B1B282828282828282828282828282828282828
            282828282828282828281B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D1C1C1C292929
            32323B3B02020200000000000000000000000000000000000000000000000000
            000000000000000000000000000303030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0E0E3C3C3C3C3D3D3D3D3D3D3E3E3E3D3D3D3D3D
            3D3C3C0E0E0E0E0E030303000000000000000000000000000000000000000000
            00000000000000000000000000000000000404041D1E2A2A2B2B2B3333333333
            33333333333333333333332B2B2B2B2A2A2A1E1E1E1D1D1D0F0F101011121213
            131F202121222C2D3F3435400404040000000000000000000000000000000000
            0000000000000000000000000000000000000000000000010101011523232424
            2E2E2E2F2F2F2F2F2F2F2F2F2E2E2E2E24242423232315151414050606070808
            090A0B161718191A252627303101010101000000000000000000000000000000
            000000000000000000000000000000000000000000000000000000020202021B
            1B1B282828282828282828282828282828282828282828281B1B1B1B1B1B1B0C
            0C0C0C0C0D0D0D0D1C1C1C1C2929293232020202020000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000003
            0303030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0303030300000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000040404041E1E2A2A2A2B2B2B2B2B33333333332B2B2B2B2B2B2B2A2A2A
            2A1E1E1E1D1D0F0F101011111212131F1F202122222C2D343504040404000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000010101011515232324242424242424242424242424
            2323231515141414050606070708090A0B0B1617181A25262701010101000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000000000000000000000000000020202021B1B1B28282828282828282828
            282828281B1B1B1B1B1B1B1B1B0C0C0C0C0C0C0D0D0D0D1C1C1C292929020202
            0200000000000000000000000000000000000000000000000000000000000000
            00000000000000000000000000000000000000030303030E0E0E0E0E0E0E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E
            0E03030303000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000040404041E1E1E2A2A
            2A2A2A2B2B2B2B2A2A2A2A2A2A2A1E1E1E1D1D1D0F0F10101011121213131F20
            2121222C2D040404040000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000101
            01010101141515151515151515151515151414140505060607070809090A0B16
            1718191A01010101010100000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            00000202020202021B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B1B0C0C0C0C0C0C
            0D0D0D0D1C1C1C1C020202020202000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000303030303030E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E
            0E0E0E0E0E0E0E0E0E0E0E0E0303030303030000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            000000000000000000000404040404041D1E1E1E1E1E1E1E1E1E1E1E1E1D1D1D
            1D0F0F10101011111212131F1F20212204040404040400000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000001010101010101010101050606
            0606060707080809090A0B010101010101010101010000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000020202020202020202
            020C0C0C0C0C0C0C0C0C0C0C0D0D0D0202020202020202020200000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000303030303
            03030303030E0E0E0E0E0E0E0E0E0E0E0E0E0E03030303030303030303000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000004
            0404040404040404040F0F0F0F10101010111111121213040404040404040404
            0400000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000001010101010101010101010101010101010101010000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000020202020202020202020202020202020202
            0202000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000303030303030303030303030303
            0303030303030000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000004040404040404040404
            0404040404040404040400000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000000000000000000000000000000000000000000000000000000000000000
            0000}
        end
        object QvSpeedButton64: TQvSpeedButton
          Left = 32
          Top = 20
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Alignment = taCenter
          Caption = 'Option 1'
          Down = True
          GroupIndex = 1
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          Style = bsShape
          UseHotTrackFont = True
        end
        object QvSpeedButton65: TQvSpeedButton
          Left = 32
          Top = 72
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Caption = 'Option 2'
          GroupIndex = 1
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          Style = bsShape
          UseHotTrackFont = True
        end
        object QvSpeedButton66: TQvSpeedButton
          Left = 32
          Top = 124
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Caption = 'Option 3'
          GroupIndex = 1
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          Style = bsShape
          UseHotTrackFont = True
        end
        object QvSpeedButton67: TQvSpeedButton
          Left = 32
          Top = 176
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Caption = 'Option 4'
          GroupIndex = 1
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          Style = bsShape
          UseHotTrackFont = True
        end
        object Label10: TLabel
          Left = 220
          Top = 160
          Width = 265
          Height = 85
          AutoSize = False
          BiDiMode = bdLeftToRight
          Caption = 
            'Now both TQvSpeedButton and TQvButton may have any shape you desi' +
            're - just give them a glyph (4 images: Default, Disabled, Down, Ho' +
            'tTrack) and set the style property to bsShape. The left bottom pi' +
            'xel determines the transparent color...'
          ParentBiDiMode = False
          Transparent = True
          WordWrap = True
        end
        object Label11: TLabel
          Left = 220
          Top = 228
          Width = 265
          Height = 73
          AutoSize = False
          BiDiMode = bdLeftToRight
          Caption = 
            'Just one little drawback: The buttons don''t know if there are rea' +
            'lly 4 glyphs set, so you''ll have to set the NumGlyphs property t' +
            'o 4 manually... if you always use 4 glyphs, just change the SetNu' +
            'mGlyphs source...'
          ParentBiDiMode = False
          Transparent = True
          WordWrap = True
        end
        object Label12: TLabel
          Left = 24
          Top = 284
          Width = 61
          Height = 13
          Caption = 'Glyph image:'
        end
        object QvButton4: TQvSpeedButton
          Left = 248
          Top = 76
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Caption = 'Button2'
          Color = 14935011
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          ParentColor = False
          Style = bsShape
          UseHotTrackFont = True
        end
        object QvButton5: TQvSpeedButton
          Left = 248
          Top = 20
          Width = 100
          Height = 50
          Cursor = crHandPoint
          Caption = 'Button1'
          Color = 14935011
          HotTrackFont.Charset = DEFAULT_CHARSET
          HotTrackFont.Color = clBlue
          HotTrackFont.Height = -11
          HotTrackFont.Name = 'MS Sans Serif'
          HotTrackFont.Style = [fsUnderline]
          ParentColor = False
          Style = bsShape
          UseHotTrackFont = True
        end
      end
    end
  end
end
